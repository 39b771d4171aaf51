#pragma once

#include <QString>

namespace ZSieveTest
{
// The third-party Sieve scripts kept beside the project (valid/, invalid/, semantic-errors/ and
// MANIFEST.tsv). ZSIEVE_CORPUS_DIR overrides where to look. Empty when they are not there.
QString corpusDirectory();
}
