#pragma once

#include <QWidget>

#include <functional>
#include <memory>

// The picture program: each area of the widget library adds, in a file of its own, one
// function per widget or dialog that builds it filled with representative values. The
// program shows each offscreen and saves it as <name>.png.
namespace Screenshots
{
using Maker = std::function<std::unique_ptr<QWidget>()>;

struct Registration {
    Registration(const char *name, Maker maker);
};
}

// At namespace scope in a picture file: ZSIEVE_PICTURE(name) { return widget; }
#define ZSIEVE_PICTURE(name)                                                                                                                                   \
    static std::unique_ptr<QWidget> picture_##name();                                                                                                        \
    static const Screenshots::Registration registration_##name(#name, picture_##name);                                                                       \
    static std::unique_ptr<QWidget> picture_##name()
