// A reply of appointment rows (the agenda's columns, with the service and the client embedded
// as objects) read into row maps by the client, beside today's reference (QJsonDocument then
// its conversion to variants) and the floor: QJsonDocument's parse alone, and one bare pass
// over the bytes.
#include "bench/support/BenchProgram.h"
#include "platform/backend_client/common/Json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

using namespace brisq;

namespace {

// Each size is a row count, and it is used three times over: setUp builds one reply per size,
// registerBenchmarks gives every benchmark each size as its argument, and ratios builds run names
// such as "DirectReader/3000" from it, so a size added here shows up in all three.
constexpr int kSizes[] = {300, 3000, 10000};

// Builds a quoted UUID-shaped string from two 64-bit numbers, each made of two 32-bit draws; every
// call consumes generator state, so a change in the order of calls changes every value after it.
QByteArray uuid(std::mt19937 &random)
{
    // Padding each number to 16 hex digits keeps the total at 32 even for small draws (0xabc
    // becomes "0000000000000abc"), which the fixed cut points below rely on.
    QByteArray hex =
        QByteArray::number(quint64(random()) << 32 | random(), 16).rightJustified(16, '0') +
        QByteArray::number(quint64(random()) << 32 | random(), 16).rightJustified(16, '0');
    // Split 8-4-4-4-12 and wrapped in quotes, so the result can be spliced straight into the body
    // as a JSON string value.
    return '"' + hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) +
           '-' + hex.mid(20, 12) + '"';
}

// Rows shaped as the gateway sends them: compact, keys in select order, nulls where the
// columns are mostly empty.
QByteArray appointmentsReply(int rows)
{
    // A fixed seed gives the same reply bytes on every run, so timings can be compared across
    // runs.
    std::mt19937 random(3000);
    static const char *const names[] = {"Awa Koné", "Mariam Traoré", "José Jiménez",
                                        "Ana Rodríguez", "Fatou Bamba"};
    static const char *const services[] = {"Tresses africaines", "Coupe et brushing",
                                           "Manicura \"gel\"", "Tinte completo"};
    static const char *const statuses[] = {"confirmed", "pending", "completed", "cancelled"};
    const QByteArray pro = uuid(random);
    QByteArray body = "[";
    for (int i = 0; i < rows; ++i) {
        const QByteArray client = uuid(random);
        const QByteArray service = uuid(random);
        // Names are pasted raw between quotes, which holds only because none of them contains a
        // quote or a backslash; service names go through QJsonDocument because one of them does.
        const QByteArray name = QByteArray('"' + QByteArray(names[random() % 5]) + '"');
        // Serializing a one-element array and cutting off the brackets leaves the escaped, quoted
        // string, so Manicura "gel" becomes "Manicura \"gel\"" in the body.
        const QByteArray serviceName =
            QJsonDocument(QJsonArray{QString::fromUtf8(services[random() % 4])})
                .toJson(QJsonDocument::Compact)
                .mid(1)
                .chopped(1);
        // Prices run from 5000 to 24500 in steps of 500, and durations from 30 to 135 minutes in
        // steps of 15.
        const int price = 5000 + int(random() % 40) * 500;
        const int duration = 30 + int(random() % 8) * 15;
        // The day cycles 1 to 28 and the hour 7 to 18 with the row index, and odd rows fall on the
        // half hour; row 3 gives "2026-12-04T10:30:00+00:00".
        const QByteArray at = QByteArray("\"2026-12-") +
                              QByteArray::number(1 + i % 28).rightJustified(2, '0') + 'T' +
                              QByteArray::number(7 + i % 12).rightJustified(2, '0') + ":" +
                              (i % 2 ? "30" : "00") + ":00+00:00\"";
        // Rows differ by index: every 7th carries a note with an escaped newline, every 5th a
        // prepayment whose amount is price/4 with ".5" appended (price 6000 gives 1500.5), and
        // every 9th a questionnaire array, so row 0 has all three; the comma goes before every row
        // but the first.
        body +=
            (i ? "," : "") + QByteArray("{\"id\":") + uuid(random) + ",\"pro_id\":" + pro +
            ",\"employee_id\":null,\"client_id\":" + client + ",\"client_name\":" + name +
            ",\"service_id\":" + service + ",\"service_name\":" + serviceName +
            ",\"appointment_date\":" + at + ",\"duration\":" + QByteArray::number(duration) +
            ",\"status\":\"" + statuses[random() % 4] +
            "\",\"price\":" + QByteArray::number(price) +
            ",\"price_pending\":false,\"is_loyalty_reward\":false,\"private_note\":" +
            (i % 7 ? QByteArray("null") : QByteArray("\"Préfère l'après-midi\\nAllergie\"")) +
            ",\"prepayment_required\":" + (i % 5 ? "false" : "true") + ",\"prepayment_amount\":" +
            (i % 5 ? QByteArray("null") : QByteArray::number(price / 4) + ".5") +
            ",\"prepayment_deadline\":null,\"prepayment_status\":null,"
            "\"pending_change_request_id\":null,\"is_multi_session\":false,\"session_number\":1,"
            "\"total_sessions\":1,\"series_id\":null,\"questionnaire\":null,"
            "\"questionnaire_answers\":" +
            (i % 9 ? QByteArray("null")
                   : QByteArray("[{\"question\":\"Longueur ?\",\"answer\":\"Longs\"}]")) +
            ",\"sub_profile_name\":null,\"sub_profile_type\":null,\"sub_profile_pet_type\":null,"
            "\"sub_profile_notes\":null,\"service\":{\"id\":" +
            service + ",\"name\":" + serviceName + ",\"duration\":" + QByteArray::number(duration) +
            ",\"price\":" + QByteArray::number(price) + "},\"client\":{\"id\":" + client +
            ",\"full_name\":" + name + ",\"phone\":\"+225 07 " +
            QByteArray::number(10000000 + int(random() % 89999999)) + "\"}}";
    }
    // With zero rows the reply is "[]".
    return body + "]";
}

// Replies are built once in setUp and shared by every benchmark, so generating them is never
// timed.
struct Bench {
    std::map<int, QByteArray> replies;
};
// setUp and reply dereference this, so it must point at a Bench before either runs.
Bench *fixture = nullptr;

void setUp()
{
    for (int size : kSizes)
        fixture->replies[size] = appointmentsReply(size);
}

const QByteArray &reply(const benchmark::State &state)
{
    // map::at throws std::out_of_range when the benchmark's argument is not one of kSizes.
    return fixture->replies.at(int(state.range(0)));
}

void DirectReader(benchmark::State &state)
{
    const QByteArray &body = reply(state);
    // DoNotOptimize keeps the parsed result alive, so the compiler cannot drop the parse as
    // unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(backend::json::parse(body, QStringLiteral("bench")));
    // Bytes per iteration turn into a throughput column that can be compared across the three
    // sizes.
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

void DocumentAndConversion(benchmark::State &state)
{
    const QByteArray &body = reply(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body).array().toVariantList());
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

void DocumentAlone(benchmark::State &state)
{
    const QByteArray &body = reply(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

// One pass that looks at every byte: what no reader can go below.
void ByteScan(benchmark::State &state)
{
    const QByteArray &body = reply(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(body.begin(), body.end(), '"'));
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

void registerBenchmarks()
{
    // Each name is registered once with every size as its argument and reported in milliseconds;
    // these names must match the strings in ratios.
    for (const auto &[name, run] :
         {std::pair{"DirectReader", &DirectReader},
          std::pair{"DocumentAndConversion", &DocumentAndConversion},
          std::pair{"DocumentAlone", &DocumentAlone}, std::pair{"ByteScan", &ByteScan}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (int size : kSizes)
            b->Arg(size);
        b->Unit(benchmark::kMillisecond);
    }
}

std::vector<bench::Ratio> ratios()
{
    std::vector<bench::Ratio> all;
    for (int size : kSizes) {
        const std::string arg = "/" + std::to_string(size);
        const std::string rows = std::to_string(size) + " rows, ";
        // The first run name is the numerator and the second the denominator, so each line reads
        // as the direct reader's time over another reader's time at the same size.
        all.push_back({rows + "direct reader / QJsonDocument and conversion", "DirectReader" + arg,
                       "DocumentAndConversion" + arg});
        all.push_back({rows + "direct reader / QJsonDocument alone", "DirectReader" + arg,
                       "DocumentAlone" + arg});
        all.push_back({rows + "direct reader / byte scan", "DirectReader" + arg, "ByteScan" + arg});
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    // Registration has to come before the runner, which runs only what has been registered by
    // then.
    registerBenchmarks();
    return bench::runBenchmarks<Bench>(argc, argv, fixture, setUp, ratios());
}
