#include "testdata.h"

#include <QDir>
#include <QFileInfo>

namespace ZSieveTest
{
QString corpusDirectory()
{
    QString directory = qEnvironmentVariable("ZSIEVE_CORPUS_DIR");
    if (directory.isEmpty()) {
        directory = QStringLiteral(ZSIEVE_SOURCE_DIR "/../shared/corpus");
    }
    if (!QFileInfo::exists(directory + QStringLiteral("/MANIFEST.tsv"))) {
        return {};
    }
    return QDir(directory).canonicalPath();
}
}
