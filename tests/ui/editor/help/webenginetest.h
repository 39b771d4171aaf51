#pragma once

#include "loopbackhttpserver.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Chromium inside the web engine frees some objects with a sized delete that does not match
// their allocation; the report is about that library, not about our code. Every other check
// stays on, and ASAN_OPTIONS from the environment still apply on top.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
#endif

namespace ZSieveTest
{
// Before the application exists: the web engine refuses to run as root with its sandbox on,
// and wants shared GL contexts. Only tests switch the sandbox off, never the library.
inline const bool webEngineTestSetup = [] {
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

inline QByteArray helpPage(const QByteArray &title, const QByteArray &body)
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// Pages the help tests load: a help text, one that links to a local file and one whose link
// asks for a new window.
inline void addHelpPages(LoopbackHttpServer &server)
{
    server.route("/rfc5228", {200, "text/html; charset=utf-8", {helpPage("RFC 5228 Sieve", "<p id='p'>Sieve is a language. A sieve script filters mail. SIEVE.</p>")}});
    server.route("/local", {200, "text/html; charset=utf-8", {helpPage("Local link", "<a id='a' href='file:///etc/hostname'>local</a>")}});
    server.route("/window", {200, "text/html; charset=utf-8", {helpPage("Window link", "<a id='a' target='_blank' href='/rfc5228'>new window</a>")}});
}
}
