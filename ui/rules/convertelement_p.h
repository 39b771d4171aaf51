#pragma once

#include <QString>

class QWidget;
class QXmlStreamReader;

namespace ZSieveUi
{
class SieveCommonActionCondition;

// What the convert test and the convert action share: the same form and the same arguments.
namespace ConvertElement
{
QString helpText();
QWidget *createParamWidget(QWidget *parent, const SieveCommonActionCondition *element);
// "image/jpeg" "image/png" ["pix-x=300","pix-y=200"]; empty without the form.
QString arguments(const QWidget *paramWidget);
// Loads the children of the element the reader stands on; comments go to comment when given.
void load(QXmlStreamReader &reader, const QWidget *widget, const SieveCommonActionCondition &element, QString *comment, QString &error);
}
}
