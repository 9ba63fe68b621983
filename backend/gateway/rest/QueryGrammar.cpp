/*
 * Parses REST parameters: filter keys (a column with an optional ->/->> JSON path), filter values
 * written op.value with optional not., nested and/or logic trees, select lists with aliases, order
 * terms and plain column lists. Each public parser builds a Scanner over one parameter, reads
 * through the shared readers, and demands the whole text be consumed. Readers advance the scanner
 * and rewind to a saved position when an alternative fails, so every error names the first
 * unexpected character and its column.
 */
#include "backend/gateway/rest/QueryGrammar.h"

#include "backend/gateway/rest/RestLimits.h"

#include <QSet>

#include <optional>

namespace brisq::server::rest {

namespace {

// Reads a parameter value left to right; `context` names the parameter in error messages.
class Scanner {
public:
    // Keeps only a view of the text, so the caller's string must outlive the scanner; readers save
    // position() and rewind to it so that an error points at the start of the failed token.
    Scanner(QStringView text, QString context)
        : m_text(text)
        , m_context(std::move(context))
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    bool startsWith(QStringView prefix) const { return m_text.sliced(m_pos).startsWith(prefix); }
    bool consume(QChar c)
    {
        if (peek() != c || atEnd())
            return false;
        ++m_pos;
        return true;
    }
    bool consume(QStringView word)
    {
        if (!startsWith(word))
            return false;
        m_pos += word.size();
        return true;
    }
    void skipSpaces()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    qsizetype position() const { return m_pos; }
    void rewind(qsizetype position) { m_pos = position; }
    QStringView rest() const { return m_text.sliced(m_pos); }
    // Requires not being at the end; every caller checks atEnd first.
    QChar take() { return m_text[m_pos++]; }

    // The column is 1-based: for text eq.5 with the scanner just after eq., the message reads
    // unexpected "5" at column 4.
    RestError error(const QString &expected) const
    {
        const QString found =
            atEnd() ? QStringLiteral("end of input") : QStringLiteral("\"%1\"").arg(peek());
        return RestError::parse(
            QStringLiteral("failed to parse %1 (%2)").arg(m_context, m_text.toString()),
            QStringLiteral("unexpected %1 at column %2, expecting %3")
                .arg(found)
                .arg(m_pos + 1)
                .arg(expected));
    }

private:
    QStringView m_text;
    QString m_context;
    qsizetype m_pos = 0;
};

// These end a bare name; a name holding any of them must be quoted.
bool isReserved(QChar c)
{
    return c == u'.' || c == u',' || c == u':' || c == u'(' || c == u')' || c == u'"';
}

// `"..."` where `\x` stands for x. nullopt (position unchanged) when the text is not a
// complete quoted string.
std::optional<QString> readQuoted(Scanner &s)
{
    // "a\"b" yields a"b; an unterminated "ab, or one ending in a lone backslash, rewinds to the
    // opening quote.
    const qsizetype start = s.position();
    if (!s.consume(u'"'))
        return std::nullopt;
    QString out;
    while (!s.atEnd()) {
        const QChar c = s.take();
        if (c == u'"')
            return out;
        if (c == u'\\') {
            if (s.atEnd())
                break;
            out.append(s.take());
        } else {
            out.append(c);
        }
    }
    s.rewind(start);
    return std::nullopt;
}

// A bare name: everything up to a reserved character or an arrow, outer spaces trimmed.
QString readBareName(Scanner &s)
{
    QString out;
    // Inner spaces stay, so first name is one name; a lone - belongs to the name, only -> ends it.
    while (!s.atEnd() && !isReserved(s.peek()) && !s.startsWith(u"->"))
        out.append(s.take());
    return out.trimmed();
}

Expected<QString, RestError> readName(Scanner &s, const QString &what)
{
    s.skipSpaces();
    // A quoted name may hold reserved characters; an unterminated one is an error rather than
    // being read as a bare name.
    if (s.peek() == u'"') {
        if (auto quoted = readQuoted(s))
            return *quoted;
        return s.error(QStringLiteral("a closing double quote"));
    }
    QString name = readBareName(s);
    if (name.isEmpty())
        return s.error(what);
    return name;
}

Expected<Field, RestError> readField(Scanner &s)
{
    auto column = readName(s, QStringLiteral("a column name"));
    if (!column.ok())
        return column.error();
    Field field{column.value(), {}};
    while (true) {
        bool asText = false;
        // ->> is tried first because -> is its prefix; otherwise data->>k would read as -> and key
        // >k. Example: data->a->>b gives column data with path a (as JSON) then b (as text).
        if (s.consume(u"->>"))
            asText = true;
        else if (!s.consume(u"->"))
            break;
        auto key = readName(s, QStringLiteral("a JSON key"));
        if (!key.ok())
            return key.error();
        field.path.append(JsonStep{key.value(), asText});
    }
    return field;
}

QString readWord(Scanner &s)
{
    QString out;
    // Letters only, so a keyword stops at the next dot, digit or space.
    while (!s.atEnd() && s.peek().isLetter())
        out.append(s.take());
    return out;
}

std::optional<FilterOp> operatorNamed(const QString &name)
{
    // Exact, case-sensitive names; any other word, including an empty one, gives nullopt.
    static const QList<QPair<QString, FilterOp>> table = {
        {QStringLiteral("eq"), FilterOp::Eq},     {QStringLiteral("neq"), FilterOp::Neq},
        {QStringLiteral("gt"), FilterOp::Gt},     {QStringLiteral("gte"), FilterOp::Gte},
        {QStringLiteral("lt"), FilterOp::Lt},     {QStringLiteral("lte"), FilterOp::Lte},
        {QStringLiteral("like"), FilterOp::Like}, {QStringLiteral("ilike"), FilterOp::Ilike},
        {QStringLiteral("in"), FilterOp::In},     {QStringLiteral("is"), FilterOp::Is},
        {QStringLiteral("cs"), FilterOp::Cs},     {QStringLiteral("cd"), FilterOp::Cd}};
    for (const auto &[key, op] : table)
        if (key == name)
            return op;
    return std::nullopt;
}

std::optional<IsValue> isValueNamed(const QString &name)
{
    // These match in any case: NULL and Null both give IsValue::Null.
    const QString lower = name.toLower();
    if (lower == u"null")
        return IsValue::Null;
    if (lower == u"true")
        return IsValue::True;
    if (lower == u"false")
        return IsValue::False;
    if (lower == u"unknown")
        return IsValue::Unknown;
    return std::nullopt;
}

// An item of a list or a value inside a logic tree: a quoted string directly followed by
// `,` or `)`, else the raw text up to the next `,` or `)` outside braces and brackets (an
// array or JSON value such as `{a,b}` keeps its commas).
QString readDelimitedValue(Scanner &s)
{
    // {a,b},x gives {a,b} and stops before the comma; "x,y" followed by ) gives x,y, but "a"b is
    // not followed by a delimiter and is read raw, quotes included. Spaces are kept and the value
    // may be empty.
    const qsizetype start = s.position();
    if (auto quoted = readQuoted(s)) {
        if (s.peek() == u',' || s.peek() == u')')
            return *quoted;
        s.rewind(start);
    }
    QString out;
    int depth = 0;
    while (!s.atEnd() && (depth > 0 || (s.peek() != u',' && s.peek() != u')'))) {
        const QChar c = s.take();
        if (c == u'{' || c == u'[')
            ++depth;
        else if ((c == u'}' || c == u']') && depth > 0)
            --depth;
        out.append(c);
    }
    return out;
}

Expected<QStringList, RestError> readList(Scanner &s)
{
    if (!s.consume(u'('))
        return s.error(QStringLiteral("\"(\" opening the list"));
    QStringList items;
    // () is an empty list; (1,2) gives 1 and 2; ( 1) keeps the leading space in its item.
    if (s.consume(u')'))
        return items;
    while (true) {
        items.append(readDelimitedValue(s));
        if (s.consume(u','))
            continue;
        if (s.consume(u')'))
            return items;
        return s.error(QStringLiteral("\",\" or \")\""));
    }
}

QString likePattern(QString value)
{
    // Only * changes: a*b becomes a%b, while % and _ already in the value keep their LIKE meaning.
    return value.replace(u'*', u'%');
}

// `op.value` after the field. `inTree`: values end at `,` or `)` and may be quoted.
Expected<Filter, RestError> readOperation(Scanner &s, const Field &field, bool inTree)
{
    // Negates the filter itself, as in a.not.eq.1.
    const bool negated = s.consume(u"not.");
    const qsizetype opStart = s.position();
    const QString name = readWord(s);
    const auto op = operatorNamed(name);
    if (!op) {
        // Rewinding to the word's start makes the error show its first character.
        s.rewind(opStart);
        return s.error(QStringLiteral("an operator (eq, neq, gt, gte, lt, lte, like, ilike, in, "
                                      "is, cs, cd, optionally after not.)"));
    }
    if (!s.consume(u'.'))
        return s.error(QStringLiteral("\".\" after the operator"));
    Filter filter{field, *op, {}, {}, IsValue::Null, negated};
    switch (*op) {
    case FilterOp::In: {
        auto list = readList(s);
        if (!list.ok())
            return list.error();
        filter.list = list.value();
        break;
    }
    case FilterOp::Is: {
        const qsizetype valueStart = s.position();
        const auto value = isValueNamed(readWord(s));
        if (!value) {
            s.rewind(valueStart);
            return s.error(QStringLiteral("null, true, false or unknown"));
        }
        filter.isValue = *value;
        break;
    }
    default:
        if (inTree) {
            filter.value = readDelimitedValue(s);
        } else {
            // Outside a tree the value runs to the end of the text, commas and parentheses
            // included, and the scanner moves to the end so the caller's end check passes.
            filter.value = s.rest().toString();
            s.rewind(s.position() + filter.value.size());
        }
        // The rewrite comes after reading, so a quoted value in a tree is rewritten too.
        if (*op == FilterOp::Like || *op == FilterOp::Ilike)
            filter.value = likePattern(filter.value);
        break;
    }
    return filter;
}

Expected<Condition, RestError> readTree(Scanner &s, Condition::Kind kind, int depth);

RestError tooDeep(const Scanner &s)
{
    RestError error = RestError::parse(
        QStringLiteral("failed to parse logic tree: nested deeper than %1 levels")
            .arg(kMaxLogicDepth),
        QStringLiteral("and/or groups may nest at most %1 levels deep; a deeper one starts at "
                       "column %2")
            .arg(kMaxLogicDepth)
            .arg(s.position() + 1));
    error.hint = QStringLiteral("Write the condition with fewer nested and()/or() groups");
    return error;
}

// An item of a group `depth` deep: a filter or a group nested in it.
Expected<Condition, RestError> readNode(Scanner &s, int depth)
{
    s.skipSpaces();
    const qsizetype start = s.position();
    const bool negated = s.consume(u"not.");
    const bool isAnd = s.startsWith(u"and(");
    if (isAnd || s.startsWith(u"or(")) {
        // depth is that of the group holding this node, 1 for the parameter's group, so with a
        // limit of N a group N deep may hold only filters.
        if (depth >= kMaxLogicDepth)
            return tooDeep(s);
        // Only the word is consumed; readTree takes the opening parenthesis.
        s.consume(isAnd ? u"and" : u"or");
        auto group = readTree(s, isAnd ? Condition::Kind::And : Condition::Kind::Or, depth + 1);
        if (group.ok())
            group.value().negated = negated;
        return group;
    }
    // This also drops a leading not. before a filter, so not.a.eq.1 is read with not as the
    // column; a filter is negated after its column, as a.not.eq.1.
    s.rewind(start); // a column may be named "not"
    auto field = readField(s);
    if (!field.ok())
        return field.error();
    if (!s.consume(u'.'))
        return s.error(QStringLiteral("\".\" after the column"));
    auto filter = readOperation(s, field.value(), true);
    if (!filter.ok())
        return filter.error();
    return Condition{Condition::Kind::Leaf, filter.value(), {}};
}

// A group `depth` deep (the parameter's own group is 1 deep).
Expected<Condition, RestError> readTree(Scanner &s, Condition::Kind kind, int depth)
{
    if (!s.consume(u'('))
        return s.error(QStringLiteral("\"(\" opening the group"));
    // A group needs at least one item: () reaches readField with an empty name and fails there.
    Condition group{kind, {}, {}};
    while (true) {
        auto child = readNode(s, depth);
        if (!child.ok())
            return child.error();
        group.children.push_back(std::move(child).value());
        if (s.consume(u','))
            continue;
        if (s.consume(u')'))
            return group;
        return s.error(QStringLiteral("\",\" or \")\""));
    }
}

} // namespace

// Spaces may trail the field; any other text, such as the . in a.b, is an error at its column (2
// there).
Expected<Field, RestError> parseFilterKey(QStringView text)
{
    Scanner s(text, QStringLiteral("filter key"));
    auto field = readField(s);
    if (!field.ok())
        return field;
    s.skipSpaces();
    if (!s.atEnd())
        return s.error(QStringLiteral("end of the key"));
    return field;
}

Expected<Filter, RestError> parseFilter(const Field &field, QStringView text)
{
    Scanner s(text, QStringLiteral("filter"));
    auto filter = readOperation(s, field, false);
    // A plain value already runs to the end, so this check catches text after an in list or an is
    // word, such as is.null x.
    if (filter.ok() && !s.atEnd())
        return s.error(QStringLiteral("end of the filter"));
    return filter;
}

Expected<Condition, RestError> parseLogicTree(Condition::Kind kind, QStringView text)
{
    Scanner s(text, QStringLiteral("logic tree"));
    // The text carries the group's parentheses, as in (a.eq.1,b.gt.2).
    auto tree = readTree(s, kind, 1);
    if (tree.ok() && !s.atEnd())
        return s.error(QStringLiteral("end of the logic tree"));
    return tree;
}

bool isLogicKey(QStringView key)
{
    if (key.startsWith(u"not."))
        key = key.sliced(4);
    return key == u"or" || key == u"and";
}

Expected<Condition, RestError> parseLogicParameter(QStringView key, QStringView value)
{
    // Any key other than or, after an optional not., builds an And tree; isLogicKey is what tells
    // or and and from other keys.
    const bool negated = key.startsWith(u"not.");
    if (negated)
        key = key.sliced(4);
    auto tree = parseLogicTree(key == u"or" ? Condition::Kind::Or : Condition::Kind::And, value);
    if (tree.ok())
        tree.value().negated = negated;
    return tree;
}

Expected<QList<SelectItem>, RestError> parseSelect(QStringView text)
{
    QList<SelectItem> items;
    // An empty or blank select means every column, as a single star.
    if (text.trimmed().isEmpty())
        return QList<SelectItem>{SelectItem{true, {}, {}}};
    Scanner s(text, QStringLiteral("select parameter"));
    // A column named twice (under any alias) or `*` twice only repeats the reply's bytes: a
    // small request could ask for a reply of any size.
    QSet<QString> seen;
    while (true) {
        // Checked before each item, so at most kMaxSelectItems items are accepted.
        if (items.size() >= kMaxSelectItems)
            return RestError::parse(
                QStringLiteral("Too many items in the select parameter"),
                QStringLiteral("At most %1 items may be selected").arg(kMaxSelectItems));
        s.skipSpaces();
        if (s.consume(u'*')) {
            items.append(SelectItem{true, {}, {}});
        } else {
            auto name = readName(s, QStringLiteral("a column name or *"));
            if (!name.ok())
                return name.error();
            SelectItem item{false, name.value(), {}};
            // A single colon makes the first name an alias: label:name selects column name as
            // label; :: is left for the check below, which refuses a cast.
            if (!s.startsWith(u"::") && s.consume(u':')) {
                auto column = readName(s, QStringLiteral("a column name after the alias"));
                if (!column.ok())
                    return column.error();
                item.alias = item.column;
                item.column = column.value();
            }
            if (s.startsWith(u"::") || s.peek() == u'(' || s.startsWith(u"->"))
                return s.error(QStringLiteral("\",\" (casts, JSON paths and embedded resources "
                                              "are not supported in select)"));
            items.append(item);
        }
        const SelectItem &last = items.constLast();
        // The key is the column, not the alias, so a:x,b:x is refused; quoting keeps a column
        // named * apart from the star.
        const QString key = last.star ? QStringLiteral("*") : u'"' + last.column + u'"';
        if (seen.contains(key))
            return RestError::parse(QStringLiteral("A select item is repeated"),
                                    QStringLiteral("%1 is selected more than once").arg(key));
        seen.insert(key);
        s.skipSpaces();
        if (s.atEnd())
            return items;
        if (!s.consume(u','))
            return s.error(QStringLiteral("\",\" or end of the list"));
    }
}

Expected<QList<OrderTerm>, RestError> parseOrder(QStringView text)
{
    QList<OrderTerm> terms;
    Scanner s(text, QStringLiteral("order parameter"));
    while (true) {
        auto field = readField(s);
        if (!field.ok())
            return field.error();
        OrderTerm term{field.value(), OrderTerm::Direction::Default, OrderTerm::Nulls::Default};
        // Direction must come before nulls, each at most once: a.desc.nullslast is accepted,
        // a.nullslast.desc and a.asc.asc are not, and a. with no word fails at the word.
        while (s.consume(u'.')) {
            const qsizetype start = s.position();
            const QString word = readWord(s);
            if (word == u"asc" && term.direction == OrderTerm::Direction::Default &&
                term.nulls == OrderTerm::Nulls::Default)
                term.direction = OrderTerm::Direction::Asc;
            else if (word == u"desc" && term.direction == OrderTerm::Direction::Default &&
                     term.nulls == OrderTerm::Nulls::Default)
                term.direction = OrderTerm::Direction::Desc;
            else if (word == u"nullsfirst" && term.nulls == OrderTerm::Nulls::Default)
                term.nulls = OrderTerm::Nulls::First;
            else if (word == u"nullslast" && term.nulls == OrderTerm::Nulls::Default)
                term.nulls = OrderTerm::Nulls::Last;
            else {
                s.rewind(start);
                return s.error(QStringLiteral("asc, desc, nullsfirst or nullslast"));
            }
        }
        terms.append(term);
        s.skipSpaces();
        if (s.atEnd())
            return terms;
        if (!s.consume(u','))
            return s.error(QStringLiteral("\",\" or end of the list"));
    }
}

Expected<QStringList, RestError> parseColumnList(QStringView text, const QString &parameter)
{
    QStringList names;
    Scanner s(text, parameter);
    while (true) {
        // Names may be quoted; empty text fails on the first name, and a,,b fails at the second
        // comma, column 3.
        auto name = readName(s, QStringLiteral("a column name"));
        if (!name.ok())
            return name.error();
        names.append(name.value());
        s.skipSpaces();
        if (s.atEnd())
            return names;
        if (!s.consume(u','))
            return s.error(QStringLiteral("\",\" or end of the list"));
    }
}

} // namespace brisq::server::rest
