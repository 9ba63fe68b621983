// /storage/v1 answered as a hosted project answers its client library: uploads sent as a
// multipart form (a Blob or File), folder listings, an object's description, whether it
// exists, and several signed links at once. The storage policies decide on every route.
#include "tests/backend/storage/StorageFixture.h"
#include "tests/support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brisq::test {
namespace {

// json() makes a compact request body; namesOf() takes the name field of each entry of an array
// reply, so a reply that is not an array gives an empty list.
class HostedClientStorage : public StorageFixture {
protected:
    static QByteArray json(const QJsonObject &object)
    {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }
    static QStringList namesOf(const HttpAnswer &answer)
    {
        QStringList names;
        for (const QJsonValue &entry : QJsonDocument::fromJson(answer.body).array())
            names.append(entry[QLatin1String("name")].toString());
        return names;
    }
};

// The form boundary used by formWith(), by the refused forms and by the Content-Type header that
// announces it.
const QByteArray kBoundary = "----brisqform7MA4YWxkTrZu0gW";

// A form as browsers write FormData: the cache field, then the file under an empty name.
QByteArray formWith(const QByteArray &file, const QByteArray &fileType)
{
    // Builds two parts, cacheControl set to 120 and then the file with the given type under an
    // empty name and filename blob, followed by the closing delimiter with its two extra dashes.
    return "--" + kBoundary +
           "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n120\r\n--" +
           kBoundary +
           "\r\nContent-Disposition: form-data; name=\"\"; filename=\"blob\"\r\nContent-Type: " +
           fileType + "\r\n\r\n" + file + "\r\n--" + kBoundary + "--\r\n";
}

TEST_F(HostedClientStorage, AMultipartFormsFileIsTheObject)
{
    // Larger than one read of the form, and holding what looks like the form's delimiter.
    QByteArray file;
    // Each line of the file ends with CRLF, two dashes and the boundary's first i % 20 characters;
    // the boundary has 28, so only partial delimiters appear, and the file grows past 300 KiB.
    for (int i = 0; file.size() < 300 * 1024; ++i)
        file += "png-bytes " + QByteArray::number(i) + "\r\n--" + kBoundary.left(i % 20) + '\n';
    const QString path = QStringLiteral("gallery/") + ownerA.id + QStringLiteral("/form.png");
    const QList<QPair<QByteArray, QByteArray>> form = {
        {"Content-Type", "multipart/form-data; boundary=" + kBoundary}};
    // The request's Content-Type names the boundary; the reply's Key is the bucket followed by the
    // path.
    const HttpAnswer uploaded = users().call("POST", QStringLiteral("/storage/v1/object/") + path,
                                             ownerA.token, formWith(file, "image/png"), form);
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.constData();
    EXPECT_EQ(uploaded.json().value(QLatin1String("Key")).toString(), path);

    const HttpAnswer served = users().plainGet(QStringLiteral("/storage/v1/object/public/") + path);
    ASSERT_EQ(served.status, 200);
    // EXPECT_TRUE on == prints only the two sizes on failure, not 300 KiB of bytes.
    EXPECT_TRUE(served.body == file) << "stored " << served.body.size() << " bytes of "
                                     << file.size();
    EXPECT_EQ(served.header("Content-Type"), QByteArray("image/png"));
    // The form's cacheControl of 120 comes back as max-age=120, and the part's type comes back as
    // the Content-Type.
    EXPECT_EQ(served.header("Cache-Control"), QByteArray("max-age=120"));

    // The part's type is the one the bucket judges; a form that is not one we serve is refused.
    const QByteArray field = "--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n"
                             "120\r\n";
    // A part whose name alone is 17 KiB long; it is followed by a complete, normal form.
    const QByteArray wideHeader = "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" +
                                  QByteArray(17 * 1024, 'n') + "\"\r\n\r\nx\r\n";
    struct Refused {
        const char *what;
        QByteArray body;
        int status;
    };
    // Part counts: field.repeated(15) gives 15 cache parts and formWith adds 2 more, so 17; the
    // final upload sends 14 + 2 = 16 and is accepted.
    const Refused refused[] = {
        {"a text file", formWith("text", "text/plain"), 415},
        {"no file", field + "--" + kBoundary + "--\r\n", 400},
        {"a part's headers of 17 KiB", wideHeader + formWith("png", "image/png"), 400},
        {"17 parts", field.repeated(15) + formWith("png", "image/png"), 400},
    };
    for (const Refused &c : refused) {
        SCOPED_TRACE(c.what);
        // &c - refused is the case's index, which gives each case its own name, refused-0 to
        // refused-3.
        const QString name = ownerA.id + QStringLiteral("/refused-%1.png").arg(&c - refused);
        const HttpAnswer answer =
            users().call("POST", QStringLiteral("/storage/v1/object/gallery/") + name, ownerA.token,
                         c.body, form);
        EXPECT_EQ(answer.status, c.status) << answer.body.constData();
        // A refused upload must leave no row for its name.
        EXPECT_EQ(rows(QStringLiteral("gallery"), name), 0);
    }
    // x-upsert is needed here because the first upload already stored an object at this path.
    const HttpAnswer sixteen =
        users().call("POST", QStringLiteral("/storage/v1/object/") + path, ownerA.token,
                     field.repeated(14) + formWith("png", "image/png"),
                     form + QList<QPair<QByteArray, QByteArray>>{{"x-upsert", "true"}});
    EXPECT_EQ(sixteen.status, 200) << "16 parts are a form we serve: " << sixteen.body.constData();
}

TEST_F(HostedClientStorage, ListInfoExistsAndBatchSigningFollowThePolicies)
{
    // Three objects owned by ownerA under their own id, one of them in the subfolder more.
    const QString folder = ownerA.id;
    for (const char *name : {"/a.png", "/b.png", "/more/c.png"})
        ASSERT_EQ(upload(ownerA, QStringLiteral("gallery/") + folder + QLatin1String(name),
                         "picture", "image/png", true)
                      .status,
                  200);

    // Listing body: the folder as prefix, at most 100 entries from the first, sorted by name in
    // ascending order.
    const QJsonObject listing{{"prefix", folder},
                              {"limit", 100},
                              {"offset", 0},
                              {"sortBy", QJsonObject{{"column", "name"}, {"order", "asc"}}}};
    const HttpAnswer listed = users().call("POST", QStringLiteral("/storage/v1/object/list/gallery"),
                                           ownerA.token, json(listing));
    ASSERT_EQ(listed.status, 200) << listed.body.constData();
    // Only the folder's own level is listed: the two files, then "more" as a folder entry whose id
    // is null, while a file's id is set and its metadata carries the mimetype.
    EXPECT_EQ(namesOf(listed), (QStringList{"a.png", "b.png", "more"}));
    const QJsonArray entries = QJsonDocument::fromJson(listed.body).array();
    EXPECT_FALSE(entries[0][QLatin1String("id")].isNull());
    EXPECT_EQ(entries[0][QLatin1String("metadata")][QLatin1String("mimetype")],
              QLatin1String("image/png"));
    EXPECT_TRUE(entries[2][QLatin1String("id")].isNull()) << "a folder";
    QJsonObject searched = listing;
    // A search for "b" narrows the listing to b.png.
    searched.insert(QStringLiteral("search"), QStringLiteral("b"));
    EXPECT_EQ(namesOf(users().call("POST", QStringLiteral("/storage/v1/object/list/gallery"),
                                   ownerA.token, json(searched))),
              QStringList{"b.png"});
    // ownerB lists the same prefix and gets nothing, because the read policy hides ownerA's
    // objects.
    EXPECT_TRUE(namesOf(users().call("POST", QStringLiteral("/storage/v1/object/list/gallery"),
                                     ownerB.token, json(listing)))
                    .isEmpty());

    const QString object = QStringLiteral("gallery/") + folder + QStringLiteral("/a.png");
    const HttpAnswer info =
        users().call("GET", QStringLiteral("/storage/v1/object/info/") + object, ownerA.token);
    ASSERT_EQ(info.status, 200) << info.body.constData();
    // name is the path inside the bucket, and size 7 is the length of "picture"; ownerB asking for
    // the same object gets 404.
    EXPECT_EQ(info.json().value(QLatin1String("name")).toString(), folder + "/a.png");
    EXPECT_EQ(info.json().value(QLatin1String("size")).toInteger(), 7);
    EXPECT_EQ(info.json().value(QLatin1String("content_type")).toString(), "image/png");
    EXPECT_EQ(
        users().call("GET", QStringLiteral("/storage/v1/object/info/") + object, ownerB.token).status,
        404);

    struct Exists {
        QString path;
        const Account *as;
        int status;
    };
    // HEAD cases: the owner's object, the same object under the authenticated/ prefix, a missing
    // name, and the object as seen by ownerB; no HEAD reply carries a body.
    for (const Exists &e : {Exists{object, &ownerA, 200},
                            Exists{QStringLiteral("authenticated/") + object, &ownerA, 200},
                            Exists{object + "x", &ownerA, 404}, Exists{object, &ownerB, 404}}) {
        const HttpAnswer head =
            users().call("HEAD", QStringLiteral("/storage/v1/object/") + e.path, e.as->token);
        EXPECT_EQ(head.status, e.status) << e.path.toStdString();
        EXPECT_TRUE(head.body.isEmpty());
    }

    // Signs three paths for 60 s; the reply keeps their order, and the missing path carries an
    // error and a null signedURL.
    const QJsonObject batch{
        {"expiresIn", 60},
        {"paths", QJsonArray{folder + "/a.png", folder + "/none.png", folder + "/more/c.png"}}};
    const HttpAnswer signedLinks = users().call(
        "POST", QStringLiteral("/storage/v1/object/sign/gallery"), ownerA.token, json(batch));
    ASSERT_EQ(signedLinks.status, 200) << signedLinks.body.constData();
    const QJsonArray links = QJsonDocument::fromJson(signedLinks.body).array();
    ASSERT_EQ(links.size(), 3);
    EXPECT_TRUE(links[0][QLatin1String("error")].isNull());
    EXPECT_EQ(links[0][QLatin1String("path")], folder + "/a.png");
    // signedURL is relative to /storage/v1, so that prefix is added before the keyless GET.
    EXPECT_EQ(users()
                  .plainGet(QStringLiteral("/storage/v1") +
                            links[0][QLatin1String("signedURL")].toString())
                  .body,
              QByteArray("picture"));
    EXPECT_FALSE(links[1][QLatin1String("error")].isNull());
    EXPECT_TRUE(links[1][QLatin1String("signedURL")].isNull());
    EXPECT_TRUE(links[2][QLatin1String("error")].isNull());
    // Another salon gets errors only.
    for (const QJsonValue &link :
         QJsonDocument::fromJson(users()
                                     .call("POST", QStringLiteral("/storage/v1/object/sign/gallery"),
                                           ownerB.token, json(batch))
                                     .body)
             .array())
        EXPECT_TRUE(link[QLatin1String("signedURL")].isNull());
}

// An object the caller may not read answers as a missing one does and takes the same work:
// the bucket's read policy is checked once for either, where it used to be checked for the
// existing one only (its answer came later by that check, which told the two apart).
TEST_F(HostedClientStorage, AnUnreadableObjectTakesTheWorkOfAMissingOne)
{
    // A bucket whose read policy counts its checks and grants nothing.
    for (const char *statement :
         {"create sequence if not exists public.counted_read_checks",
          "grant usage on sequence public.counted_read_checks to authenticated",
          "create or replace function public.counted_read_check() returns boolean language sql"
          " volatile as $$ select nextval('public.counted_read_checks') < 0 $$",
          "insert into storage.buckets (id, name) values ('counted', 'counted')"
          " on conflict do nothing",
          "drop policy if exists counted_read on storage.objects",
          "create policy counted_read on storage.objects for select to authenticated"
          " using (bucket_id = 'counted' and public.counted_read_check())"})
        ASSERT_TRUE(TestDatabase::instance().exec(QString::fromLatin1(statement)).ok())
            << statement;
    // Counts the policy's evaluations: is_called is false before the first nextval, so the count
    // is 0 then, and afterwards last_value is the count, since the sequence is created with the
    // default start of 1 and step of 1; -1 means the query gave no value.
    const auto checks = [] {
        return TestDatabase::instance()
            .exec(QStringLiteral("select case when is_called then last_value else 0 end"
                                 " from public.counted_read_checks"))
            .scalar()
            .value_or(QStringLiteral("-1"))
            .toLongLong();
    };
    // The object sits in ownerB's folder and is uploaded with the service role key as bearer;
    // ownerA then tries to read it.
    const QString folder = QStringLiteral("counted/") + ownerB.id;
    const QByteArray service = users().gateway().serviceRoleKey().toUtf8();
    ASSERT_EQ(users()
                  .call("POST", QStringLiteral("/storage/v1/object/") + folder + "/there.png",
                        service, "png", {{"Content-Type", "image/png"}})
                  .status,
              200);

    struct Read {
        const char *what;
        QByteArray method;
        QString prefix;
        QByteArray body;
    };
    // Four read routes, each tried as ownerA on the stored object and on an absent one; only sign
    // sends a JSON body.
    for (const Read &read : {Read{"exists", "HEAD", QStringLiteral("/storage/v1/object/"), {}},
                             Read{"info", "GET", QStringLiteral("/storage/v1/object/info/"), {}},
                             Read{"download", "GET", QStringLiteral("/storage/v1/object/"), {}},
                             Read{"sign", "POST", QStringLiteral("/storage/v1/object/sign/"),
                                  R"({"expiresIn":60})"}}) {
        SCOPED_TRACE(read.what);
        // work[0] holds the policy checks for the stored object and work[1] those for the absent
        // one; both answers must be 404.
        qint64 work[2] = {};
        for (const int i : {0, 1}) {
            const qint64 before = checks();
            const HttpAnswer answer =
                users().call(read.method, read.prefix + folder + (i ? "/absent.png" : "/there.png"),
                             ownerA.token, read.body, {{"Content-Type", "application/json"}});
            EXPECT_EQ(answer.status, 404) << i;
            work[i] = checks() - before;
        }
        // At least one check shows the policy ran, and equal counts show the route does the same
        // work whether or not the object exists.
        EXPECT_GE(work[0], 1) << "the policy was not checked";
        EXPECT_EQ(work[0], work[1]) << "a missing object costs less than an unreadable one";
    }
}

} // namespace
} // namespace brisq::test
