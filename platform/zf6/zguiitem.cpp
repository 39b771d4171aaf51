/*
 * Holds the wording, icon name and help of a dialog button, and puts them on a QPushButton. The
 * ZStandardGuiItem functions build ready-made items with translated labels, which assign then
 * copies to a button.
 */
#include "zguiitem.h"
#include "zlocalizedstring.h"

#include <QIcon>
#include <QPushButton>

ZGuiItem::ZGuiItem(const QString &text, const QString &iconName, const QString &toolTip, const QString &whatsThis)
    : mText(text)
    , mIconName(iconName)
    , mToolTip(toolTip)
    , mWhatsThis(whatsThis)
{
}

QString ZGuiItem::text() const
{
    return mText;
}

// Copies the text character by character without the markers: "Save && &Quit" becomes "Save &
// Quit". A lone "&" at the end is dropped.
QString ZGuiItem::plainText() const
{
    QString plain;
    plain.reserve(mText.size());
    for (qsizetype i = 0; i < mText.size(); ++i) {
        // "&&" is a literal ampersand, a single "&" marks the accelerator.
        if (mText.at(i) == QLatin1Char('&')) {
            if (i + 1 < mText.size() && mText.at(i + 1) == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                // Skips the second "&" of the pair, which would otherwise be taken for a marker of
                // its own.
                ++i;
            }
            continue;
        }
        plain += mText.at(i);
    }
    return plain;
}

QString ZGuiItem::iconName() const
{
    return mIconName;
}

QString ZGuiItem::toolTip() const
{
    return mToolTip;
}

QString ZGuiItem::whatsThis() const
{
    return mWhatsThis;
}

void ZGuiItem::setText(const QString &text)
{
    mText = text;
}

void ZGuiItem::setIconName(const QString &iconName)
{
    mIconName = iconName;
}

void ZGuiItem::setToolTip(const QString &toolTip)
{
    mToolTip = toolTip;
}

void ZGuiItem::setWhatsThis(const QString &whatsThis)
{
    mWhatsThis = whatsThis;
}

// The button must not be null. It gets the values the item has now; later changes to the item do
// not reach it.
void ZGuiItem::assign(QPushButton *button, const ZGuiItem &item)
{
    button->setText(item.text());
    // An empty name sets an empty icon, so one left from an earlier assign goes away.
    button->setIcon(item.iconName().isEmpty() ? QIcon() : QIcon::fromTheme(item.iconName()));
    button->setToolTip(item.toolTip());
    button->setWhatsThis(item.whatsThis());
}

namespace ZStandardGuiItem
{
// The item is built anew on each call, so its label is looked up at that moment rather than once
// at startup.
ZGuiItem ok()
{
    return ZGuiItem(i18nc("@action:button", "&OK"), QStringLiteral("dialog-ok"));
}

ZGuiItem cancel()
{
    return ZGuiItem(i18nc("@action:button", "&Cancel"), QStringLiteral("dialog-cancel"));
}

// Named cont because continue is a C++ keyword; del below is short for the same reason.
ZGuiItem cont()
{
    return ZGuiItem(i18nc("@action:button", "C&ontinue"), QStringLiteral("arrow-right"));
}

ZGuiItem yes()
{
    return ZGuiItem(i18nc("@action:button", "&Yes"), QStringLiteral("dialog-ok"));
}

ZGuiItem no()
{
    return ZGuiItem(i18nc("@action:button", "&No"), QStringLiteral("dialog-cancel"));
}

ZGuiItem del()
{
    return ZGuiItem(i18nc("@action:button", "&Delete"), QStringLiteral("edit-delete"));
}

ZGuiItem close()
{
    return ZGuiItem(i18nc("@action:button", "&Close"), QStringLiteral("window-close"));
}
}
