/*
 * Holds what the special pages share: the layout around a lister, the handing on of its text, the
 * help popup and the walk through a script's XML. The XML functions move the caller's reader
 * forward and never back, so each call starts where the last one stopped.
 */
#include "sievepagehelpers_p.h"

#include "scripttextutil.h"
#include "sievehelpbutton.h"
#include "sievewidgetpageabstract.h"

#include <QCursor>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace PageHelpers
{
void layoutListerPage(SieveWidgetPageAbstract *page, SieveHelpButton *helpButton, QWidget *lister)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(helpButton);
    auto *scrollArea = new QScrollArea(page);
    scrollArea->setAutoFillBackground(false);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(lister);
    layout->addWidget(scrollArea);
}

void appendListerText(QString &script, QStringList &requireModules, const std::function<void(QString &, QStringList &)> &writeLister)
{
    QString result;
    QStringList lstRequires;
    writeLister(result, lstRequires);
    if (!result.isEmpty()) {
        // A lister that wrote nothing adds no modules either, so the script does not require what
        // it does not use.
        script += result;
        requireModules += lstRequires;
    }
}

void showHelp(SieveHelpButton *helpButton, const QString &text, const QString &url)
{
    QWhatsThis::showText(QCursor::pos(), ScriptTextUtil::whatsThisWithLink(text, url), helpButton);
}

bool skipCommentOrLineFeed(QXmlStreamReader &reader)
{
    if (reader.name() == QLatin1String("comment") || reader.name() == QLatin1String("crlf")) {
        reader.skipCurrentElement();
        return true;
    }
    return false;
}

bool readNextElement(QXmlStreamReader &reader)
{
    // The caller must read a returned element to its end before the next call, or that call
    // descends into its children.
    while (reader.readNextStartElement()) {
        if (!skipCommentOrLineFeed(reader)) {
            return true;
        }
    }
    return false;
}

bool findDescendant(QXmlStreamReader &reader, QLatin1String name)
{
    // Counts the open elements below the start: for a child with one nested element it runs 1, 2,
    // 1, 0, and the next end tag is the starting element's own.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == name) {
                return true;
            }
            ++depth;
        } else if (reader.isEndElement()) {
            if (depth == 0) {
                return false;
            }
            --depth;
        }
    }
    return false;
}
}
}
