// The framing that enforces the request limits ahead of the HTTP server: heads, bodies by
// Content-Length or chunks, keep-alive sequences, upgrades, and what is refused.
#include "backend/gateway/server/RequestFramer.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

using brisq::server::RequestFramer;

namespace {

// Head limit in bytes, shared by framer() and by the cases that overflow it with kHead extra
// bytes.
constexpr qsizetype kHead = 1024;

// 1000 bytes under /big/, else 100.
RequestFramer framer()
{
    // The callback computes each request's body limit from its parsed head, so a Content-Length or
    // a chunk total is judged against its route's limit.
    return RequestFramer(kHead, [](const brisq::server::RequestHead &head) -> qint64 {
        return head.path().startsWith(QLatin1String("/big/")) ? 1000 : 100;
    });
}

// Gathers everything a feeding ends with, so the two feeding modes can be compared with one ==;
// refusal holds the status of the first refusal.
struct Outcome {
    int refusal = 0; // status, 0: none
    qint64 completed = 0;
    bool inRequest = false;
    bool upgraded = false;
    bool operator==(const Outcome &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Outcome &o)
{
    return out << "{refusal " << o.refusal << ", completed " << o.completed << ", inRequest "
               << o.inRequest << ", upgraded " << o.upgraded << "}";
}

// Feeds each part whole or in one-byte slices; after a refusal no further byte is fed, because the
// inner loop checks out.refusal, and qMin cuts the last slice short so it stays inside the part.
Outcome feedAll(const QByteArrayList &parts, bool byteByByte)
{
    RequestFramer f = framer();
    Outcome out;
    for (const QByteArray &part : parts) {
        const qsizetype step = byteByByte ? 1 : part.size();
        for (qsizetype i = 0; i < part.size() && out.refusal == 0; i += step)
            if (auto refusal = f.feed(QByteArrayView(part).sliced(i, qMin(step, part.size() - i))))
                out.refusal = refusal->status;
    }
    out.completed = f.completedRequests();
    out.inRequest = f.inRequest();
    out.upgraded = f.upgraded();
    return out;
}

// A POST head announcing `length` body bytes and carrying none, so each case adds the body
// separately or leaves it out.
QByteArray post(const QByteArray &path, qint64 length)
{
    return "POST " + path +
           " HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

const QByteArray kChunkedHead = "POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";

struct Case {
    const char *name;
    QByteArrayList parts;
    Outcome expected;
};

class Framing : public ::testing::TestWithParam<Case> {};

// Both modes must agree, so no framing decision may depend on where the input happens to be split.
TEST_P(Framing, GivesTheSameOutcomeWholeOrByteByByte)
{
    EXPECT_EQ(feedAll(GetParam().parts, false), GetParam().expected) << "whole";
    EXPECT_EQ(feedAll(GetParam().parts, true), GetParam().expected) << "byte by byte";
}

// Each expectation reads {refusal, completed, inRequest, upgraded}. Chunk sizes are hex: 0x32
// twice is 50 + 50 = 100, exactly the limit, while 0x40 = 64 plus an announced 0x41 = 65 gives 129
// and is refused before that data arrives. "/%62ig/x" passing at 1000 shows the /big/ limit still
// applies to the encoded path. After a websocket upgrade the 5000 frame bytes are not parsed,
// although they exceed the head limit.
INSTANTIATE_TEST_SUITE_P(
    Requests, Framing,
    ::testing::Values(
        Case{"get", {"GET /a?x=1 HTTP/1.1\r\nHost: x\r\n\r\n"}, {0, 1, false, false}},
        Case{"http10_lf_lines_and_leading_blank_lines",
             {"\r\n\r\nGET / HTTP/1.0\nHost: x\n\n"},
             {0, 1, false, false}},
        Case{"head_partial", {"GET /a HTTP/1.1\r\nHost:"}, {0, 0, true, false}},
        Case{"body_at_the_limit", {post("/a", 100), QByteArray(100, 'b')}, {0, 1, false, false}},
        Case{"body_partial", {post("/a", 100), QByteArray(50, 'b')}, {0, 0, true, false}},
        Case{"content_length_past_the_limit_refused_at_the_head",
             {post("/a", 101)},
             {413, 0, false, false}},
        Case{"route_limit", {post("/big/x", 1000), QByteArray(1000, 'b')}, {0, 1, false, false}},
        Case{"route_limit_past", {post("/big/x", 1001)}, {413, 0, false, false}},
        Case{"encoded_path_keeps_its_route", {post("/%62ig/x", 1000)}, {0, 0, true, false}},
        Case{"keep_alive_sequence",
             {post("/a", 60) + QByteArray(60, 'b') + post("/a", 100) + QByteArray(100, 'b') +
              "GET /a HTTP/1.1\r\n\r\n"},
             {0, 3, false, false}},
        Case{"chunked_at_the_limit",
             {kChunkedHead, "32\r\n" + QByteArray(50, 'c') + "\r\n",
              "32;ext=1\r\n" + QByteArray(50, 'c') + "\r\n0\r\n\r\n"},
             {0, 1, false, false}},
        Case{"chunked_with_trailers",
             {kChunkedHead + "2\r\nab\r\n0\r\nX-Sum: 1\r\n\r\nGET / HTTP/1.1\r\n\r\n"},
             {0, 2, false, false}},
        Case{"chunked_past_the_limit_refused_when_announced",
             {kChunkedHead + "40\r\n" + QByteArray(64, 'c') + "\r\n41\r\n"},
             {413, 0, false, false}},
        Case{"chunk_longer_than_its_size",
             {kChunkedHead + "5\r\nabcdefg\r\n"},
             {400, 0, false, false}},
        Case{"chunk_size_not_hex", {kChunkedHead + "zz\r\n"}, {400, 0, false, false}},
        Case{"chunk_size_too_long",
             {kChunkedHead + "fffffffffffffffff\r\n"},
             {400, 0, false, false}},
        Case{"head_past_the_limit",
             {"GET /" + QByteArray(kHead, 'x') + " HTTP/1.1\r\n\r\n"},
             {431, 0, false, false}},
        Case{"head_without_end_past_the_limit",
             {"GET / HTTP/1.1\r\nX-A: " + QByteArray(kHead, 'x')},
             {431, 0, false, false}},
        Case{"content_length_and_chunked",
             {"POST /a HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n"},
             {400, 0, false, false}},
        Case{"conflicting_content_lengths",
             {"POST /a HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n"},
             {400, 0, false, false}},
        Case{"repeated_equal_content_length",
             {"POST /a HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nab"},
             {0, 1, false, false}},
        Case{"content_length_not_a_number",
             {"POST /a HTTP/1.1\r\nContent-Length: 1e3\r\n\r\n"},
             {400, 0, false, false}},
        Case{"other_transfer_coding",
             {"POST /a HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n"},
             {501, 0, false, false}},
        Case{"folded_header",
             {"GET / HTTP/1.1\r\nX-A: 1\r\n Content-Length: 9\r\n\r\n"},
             {400, 0, false, false}},
        Case{"request_line", {"GARBAGE\r\n\r\n"}, {400, 0, false, false}},
        Case{"websocket_upgrade_ends_the_framing",
             {"GET /ws HTTP/1.1\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n\r\n",
              QByteArray(5000, '\x81')},
             {0, 1, false, true}},
        Case{"upgrade_header_alone_is_a_plain_request",
             {"GET /ws HTTP/1.1\r\nUpgrade: websocket\r\n\r\n"},
             {0, 1, false, false}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// A 5000-byte Content-Length on /a exceeds the 100-byte limit and is refused; later bytes are
// ignored, giving no second refusal and no completed request.
TEST(Framing, ReadsNothingAfterARefusal)
{
    RequestFramer f = framer();
    ASSERT_TRUE(f.feed(post("/a", 5000)).has_value());
    EXPECT_FALSE(f.feed("GET / HTTP/1.1\r\n\r\n").has_value());
    EXPECT_EQ(f.completedRequests(), 0);
}

} // namespace
