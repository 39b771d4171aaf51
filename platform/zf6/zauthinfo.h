#pragma once

#include <QString>
#include <QUrl>

namespace ZIO
{
// What a password dialog is filled from and what it hands back: the resource, the
// credentials, and the texts that explain the request.
class AuthInfo
{
public:
    QUrl url;
    QString username;
    QString password;
    QString prompt;
    QString caption;
    QString comment;
    QString commentLabel;
    bool readOnly = false;
    bool keepPassword = false;
};
}
