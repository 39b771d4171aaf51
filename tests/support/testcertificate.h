#pragma once

#include <QString>

namespace ZSieveTest
{
// Makes a fresh self-signed certificate for "localhost" and 127.0.0.1 with an EC key, as PEM
// files, the way the test servers present themselves.
bool makeTestCertificate(const QString &keyPath, const QString &certificatePath, QString *error);
}
