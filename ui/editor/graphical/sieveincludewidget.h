#pragma once

#include "sievelisterrow.h"
#include "sievewidgetpageabstract.h"

#include <QComboBox>

class QCheckBox;
class QXmlStreamReader;

namespace ZSieveUi
{
class IncludeFileLineEdit;
class SieveHelpButton;

// Where an included script lives: ":personal" or ":global" as item data.
class ZSIEVEUI_TESTS_EXPORT SieveIncludeLocation : public QComboBox
{
    Q_OBJECT
public:
    explicit SieveIncludeLocation(QWidget *parent = nullptr);
    ~SieveIncludeLocation() override;

    QString code() const;
    // An unknown code is reported and selects the first entry.
    void setCode(const QString &code, QString &error);

Q_SIGNALS:
    void valueChanged();
};

// One include: location, script name, ":optional" and ":once".
class ZSIEVEUI_TESTS_EXPORT SieveIncludeActionWidget : public SieveListerRow
{
    Q_OBJECT
public:
    explicit SieveIncludeActionWidget(QWidget *parent = nullptr);
    ~SieveIncludeActionWidget() override;

    void appendScriptText(QString &script) const;
    // The reader stands on the include action; it is read to its end.
    void loadScript(QXmlStreamReader &reader, QString &error);
    void reset() override;
    bool hasContent() const;
    void setListOfIncludeFile(const QStringList &list);

private:
    QCheckBox *const mOptional;
    QCheckBox *const mOnce;
    SieveIncludeLocation *const mLocation;
    IncludeFileLineEdit *const mIncludeName;
};

class ZSIEVEUI_TESTS_EXPORT SieveIncludeWidgetLister : public SieveRowLister
{
    Q_OBJECT
public:
    explicit SieveIncludeWidgetLister(QWidget *parent = nullptr);
    ~SieveIncludeWidgetLister() override;

    // "include" goes to requireModules, then every row's line.
    void appendScriptText(QString &script, QStringList &requireModules) const;
    // Each include gets a row; the first fills the initial empty row.
    void loadScript(QXmlStreamReader &reader, QString &error);
    void setListOfIncludeFile(const QStringList &list);

protected:
    SieveListerRow *createRow(QWidget *parent) override;

private:
    QStringList mIncludeFileList;
};

class ZSIEVEUI_EXPORT SieveIncludeWidget : public SieveWidgetPageAbstract
{
    Q_OBJECT
public:
    explicit SieveIncludeWidget(QWidget *parent = nullptr);
    ~SieveIncludeWidget() override;

    void appendScriptText(QString &script, QStringList &requireModules, bool inForEveryPartLoop) override;
    void loadScript(QXmlStreamReader &reader, QString &error);
    void setListOfIncludeFile(const QStringList &list);

private:
    void slotHelp();

    SieveIncludeWidgetLister *const mIncludeLister;
    SieveHelpButton *const mHelpButton;
};
}
