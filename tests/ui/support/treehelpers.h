#pragma once

#include "managesievetreeview.h"
#include "managesievewidget.h"
#include "zmodalanswerer.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTreeWidgetItem>

#include <functional>
#include <optional>

namespace ZSieveTest
{
// The server item whose text starts with name; null when there is none.
QTreeWidgetItem *serverItem(const ZSieveUi::ManageSieveWidget *widget, const QString &name);
// Item texts sorted by name: the order on screen is the view's sorting.
QStringList serverTexts(const ZSieveUi::ManageSieveWidget *widget);
QStringList childTexts(const QTreeWidgetItem *item);
QStringList checkedTexts(const QTreeWidgetItem *item);

// Whether the server item shows its final state: no lookup, listing or "USER" read runs for
// it any more (a filled listing whose scripts can be checked, a failure or no Sieve URL).
bool isSettled(const QTreeWidgetItem *item);
// Waits until serverCount server items are there and all are settled.
bool waitUntilSettled(const ZSieveUi::ManageSieveWidget *widget, int serverCount, int timeoutMs = 20000);
// Waits for the refresh an action ends with (its serverSieveFound) and for the refill.
bool waitForRefresh(ZSieveUi::ManageSieveWidget *widget, const std::function<void()> &action, int serverCount, int timeoutMs = 20000);

// Answers the modal questions of a test in order, from a list of (kind, answer) pairs, and
// records every question. A question whose kind is not next in the list is refused.
// The answer "<proposed>" to an input dialog accepts the proposed text.
class ModalScript
{
public:
    ModalScript();
    ~ModalScript();

    void add(ZModalAnswerer::Kind kind, const std::optional<QVariant> &answer);
    QList<ZModalAnswerer::Question> questions;
    // The texts of the message boxes asked so far.
    QStringList messageTexts() const;
    int remaining() const;
    // Runs once at the next question, before it is answered, as a real dialog's event loop
    // would run whatever arrives meanwhile.
    std::function<void()> whileAsking;
    // The entries of the last context menu asked.
    QStringList lastMenuEntries() const;

private:
    QList<QPair<ZModalAnswerer::Kind, std::optional<QVariant>>> mAnswers;
};

// Opens the tree's context menu on item; a ModalScript answers it (kind Dialog, the entry's text).
void openContextMenu(ZSieveUi::ManageSieveWidget *widget, QTreeWidgetItem *item);
}
