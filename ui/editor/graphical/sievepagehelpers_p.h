#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <functional>

class QScrollArea;
class QWidget;
class QXmlStreamReader;

namespace ZSieveUi
{
class SieveHelpButton;
class SieveWidgetPageAbstract;

namespace PageHelpers
{
// A special page's layout: the help button above a scroll area that holds lister at the top.
void layoutListerPage(SieveWidgetPageAbstract *page, SieveHelpButton *helpButton, QWidget *lister);
// What a special page writes: the lister's text into a fresh string and list, both handed on
// only when some text was written.
void appendListerText(QString &script, QStringList &requireModules, const std::function<void(QString &, QStringList &)> &writeLister);
// The help as a What's This popup at the cursor, attached to the help button.
void showHelp(SieveHelpButton *helpButton, const QString &text, const QString &url);
// Skips a comment or line-break child; false for any other element.
bool skipCommentOrLineFeed(QXmlStreamReader &reader);
// The next child element that is no comment or line break; false at the parent's end.
bool readNextElement(QXmlStreamReader &reader);
// Moves to the first start element called name below the current element; false, with the
// reader on the current element's end, when there is none.
bool findDescendant(QXmlStreamReader &reader, QLatin1String name);
}
}
