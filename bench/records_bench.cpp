// Records benchmark: how long reading the best times takes, from a few thousand problems to a
// file at the records' size limit. One core, wall time. Not a test; run it by hand:
//
//     records_bench
//
// Prints "records <count> <bytes> <seconds>" for each size.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kept/kept_file.h"
#include "kept/records.h"

int main() {
    using irodorin::Record;
    const irodorin::Problem problem = irodorin::PuzzleBook().problems()[0];
    std::vector<Record> records;
    for (const std::int64_t count : {1'000, 10'000, 40'000, 160'000, 600'000}) {
        // The graded books in turn, so that numbers repeat across books as they do in play.
        while (static_cast<std::int64_t>(records.size()) < count) {
            const auto n = static_cast<std::int64_t>(records.size());
            const irodorin::BookId book{irodorin::BookId::Kind::Graded,
                                        static_cast<irodorin::Level>(n % irodorin::LEVEL_COUNT),
                                        ""};
            records.push_back(irodorin::recordOf(book, 1 + n / irodorin::LEVEL_COUNT, problem,
                                                 static_cast<std::int16_t>(n % 3600),
                                                 "2026-12-14"));
        }
        const std::string text = irodorin::recordsText(records);
        if (text.size() > irodorin::RECORDS_FILE_LIMIT) break;
        const auto start = std::chrono::steady_clock::now();
        const irodorin::RecordsRead read = irodorin::readRecords(text);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!read.fault.empty() || read.records.size() != records.size()) {
            std::fprintf(stderr, "records_bench: read back wrong: %s\n", read.fault.c_str());
            return 1;
        }
        std::printf("records %lld %zu %.3f\n", static_cast<long long>(count), text.size(), seconds);
    }
    return 0;
}
