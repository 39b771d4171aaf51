// Feeds random server output to the line reader and the line parser in random pieces.
#include "response.h"
#include "responsereader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte chooses how the rest is cut into reads.
    const size_t piece = 1 + data[0] % 64;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ZManageSieve::ResponseReader reader;
    for (qsizetype at = 0; at < input.size(); at += qsizetype(piece)) {
        const QList<ZManageSieve::ResponseReader::Event> events = reader.feed(input.mid(at, qsizetype(piece)));
        for (const auto &event : events) {
            // What the session and the jobs read of a response.
            (void)event.response.status();
            (void)event.response.remainder().size();
            if (event.data.size() > ZManageSieve::ResponseReader::MaximumLiteralSize) {
                __builtin_trap();
            }
        }
        if (reader.isStopped()) {
            reader.reset();
        }
    }
    // Each line on its own through the parser, as the reader would hand it over.
    for (const QByteArray &line : input.split('\n')) {
        ZManageSieve::Response response;
        if (!line.isEmpty()) {
            response.parse(line);
            bool ok = false;
            const qsizetype brace = line.indexOf('{');
            ZManageSieve::Response::parseLiteralSize(line, brace, &ok);
        }
        QByteArray converted;
        ZManageSieve::Response::convertToCrLf(line, converted);
        if (converted.size() > 2 * line.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
