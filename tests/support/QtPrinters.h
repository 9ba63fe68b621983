#pragma once

// GoogleTest printers for the Qt types tests compare, so that a failure reads as text
// ("Fermé", 2026-03-14T09:00:00Z) instead of the value's raw bytes. GoogleTest finds them by
// argument-dependent lookup: Qt's types live in the global namespace, so do these. Every test
// gets them through the tests' precompiled header.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QVariant>

#include <ostream>

namespace brisq::test::printing {

// A text between double quotes, as GoogleTest prints a std::string; control characters
// escaped so that an invisible difference shows.
inline void quoted(const QString &text, std::ostream *os)
{
    *os << '"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': *os << "\\\""; break;
        case '\\': *os << "\\\\"; break;
        case '\n': *os << "\\n"; break;
        case '\t': *os << "\\t"; break;
        case '\r': *os << "\\r"; break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                *os << "\\x" << QString::number(c.unicode(), 16).rightJustified(2, u'0').toStdString();
            else if (c.unicode() == 0xa0 || c.unicode() == 0x202f) // spaces that look alike
                *os << "\\u" << QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString();
            else
                *os << QString(c).toStdString();
        }
    }
    *os << '"';
}

inline void json(const QJsonValue &value, std::ostream *os)
{
    if (value.isObject())
        *os << QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
    else if (value.isArray())
        *os << QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact).toStdString();
    else if (value.isString())
        quoted(value.toString(), os);
    else if (value.isUndefined())
        *os << "undefined";
    else
        // A scalar: wrap it in an array for the document writer, then unwrap.
        *os << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1)
                   .toStdString();
}

} // namespace brisq::test::printing

inline void PrintTo(const QString &text, std::ostream *os) { brisq::test::printing::quoted(text, os); }

inline void PrintTo(QStringView text, std::ostream *os)
{
    brisq::test::printing::quoted(text.toString(), os);
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    brisq::test::printing::quoted(QString::fromUtf8(bytes), os);
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        brisq::test::printing::quoted(list.at(i), os);
    }
    *os << ']';
}

inline void PrintTo(const QDate &date, std::ostream *os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}

inline void PrintTo(const QTime &time, std::ostream *os)
{
    *os << (time.isValid() ? time.toString(Qt::ISODateWithMs).toStdString()
                           : std::string("(invalid time)"));
}

inline void PrintTo(const QDateTime &moment, std::ostream *os)
{
    *os << (moment.isValid() ? moment.toString(Qt::ISODateWithMs).toStdString()
                             : std::string("(invalid date-time)"));
}

inline void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSize &size, std::ostream *os)
{
    *os << size.width() << " x " << size.height();
}

inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.width() << " x " << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}

inline void PrintTo(const QUrl &url, std::ostream *os)
{
    brisq::test::printing::quoted(url.toString(), os);
}

inline void PrintTo(const QJsonValue &value, std::ostream *os) { brisq::test::printing::json(value, os); }
inline void PrintTo(const QJsonObject &value, std::ostream *os) { brisq::test::printing::json(value, os); }
inline void PrintTo(const QJsonArray &value, std::ostream *os) { brisq::test::printing::json(value, os); }

// A variant prints as its JSON form where it has one (maps, lists, numbers, texts, dates as
// ISO text), with its type's name otherwise.
inline void PrintTo(const QVariant &value, std::ostream *os)
{
    if (!value.isValid()) {
        *os << "QVariant()";
        return;
    }
    const QJsonValue asJson = QJsonValue::fromVariant(value);
    if (!asJson.isNull() || value.isNull())
        brisq::test::printing::json(asJson, os);
    else
        *os << "QVariant(" << value.typeName() << ')';
}

inline void PrintTo(const QVariantMap &map, std::ostream *os)
{
    brisq::test::printing::json(QJsonObject::fromVariantMap(map), os);
}

inline void PrintTo(const QVariantHash &map, std::ostream *os)
{
    brisq::test::printing::json(QJsonObject::fromVariantHash(map), os);
}

inline void PrintTo(const QVariantList &list, std::ostream *os)
{
    brisq::test::printing::json(QJsonArray::fromVariantList(list), os);
}
