#pragma once

#include "zf6_export.h"

#include <QString>

class QPushButton;

// The text, icon, tool tip and help text of a dialog button.
class ZF6_EXPORT ZGuiItem
{
public:
    ZGuiItem() = default;
    explicit ZGuiItem(const QString &text, const QString &iconName = {}, const QString &toolTip = {}, const QString &whatsThis = {});

    QString text() const;
    // The text without its accelerator marker.
    QString plainText() const;
    QString iconName() const;
    QString toolTip() const;
    QString whatsThis() const;

    void setText(const QString &text);
    void setIconName(const QString &iconName);
    void setToolTip(const QString &toolTip);
    void setWhatsThis(const QString &whatsThis);

    // Dresses button as item: text, theme icon, tool tip and help text.
    static void assign(QPushButton *button, const ZGuiItem &item);

private:
    QString mText;
    QString mIconName;
    QString mToolTip;
    QString mWhatsThis;
};

// The buttons every dialog words alike.
namespace ZStandardGuiItem
{
ZF6_EXPORT ZGuiItem ok();
ZF6_EXPORT ZGuiItem cancel();
ZF6_EXPORT ZGuiItem cont();
ZF6_EXPORT ZGuiItem yes();
ZF6_EXPORT ZGuiItem no();
ZF6_EXPORT ZGuiItem del();
ZF6_EXPORT ZGuiItem close();
}
