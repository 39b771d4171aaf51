// libFuzzer target: any bytes go through the parser with a builder that checks the order of
// the callbacks and the bytes reported for each; a wrong order, bytes that are not what a
// callback reports, an error outside the script or a crash stops the run.
#include "callbackordercheck.h"

#include <zsieveerror.h>
#include <zsieveparser.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *begin = reinterpret_cast<const char *>(data);
    const char *end = begin + size;
    CallbackOrderCheck check;
    ZSieve::Parser parser(begin, end);
    check.checkRangesOf(&parser, QByteArrayView(begin, end));
    parser.setScriptBuilder(&check);
    const bool parsed = parser.parse();
    const int lineFeeds = int(std::count(begin, end, '\n'));
    check.checkOutcome(parsed, lineFeeds);
    if (!check.problem().isEmpty()) {
        std::fprintf(stderr, "callback order: %s\n", qPrintable(check.problem()));
        std::abort();
    }
    if (!parsed && parser.error().line() > lineFeeds) {
        std::fprintf(stderr, "error beyond the script: %s\n", qPrintable(parser.error().asString()));
        std::abort();
    }
    return 0;
}
