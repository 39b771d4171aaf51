#pragma once

#include "zf6_export.h"

#include <QFrame>

#include <memory>

class ZMessageWidgetPrivate;

// A framed line of feedback inside a window: an icon and a text coloured by its kind, links
// in the text reported through linkActivated, and a close button that hides it. Showing and
// hiding are immediate; the animated names are kept for callers written against them. Each
// action added to it is offered as a button beside the text.
class ZF6_EXPORT ZMessageWidget : public QFrame
{
    Q_OBJECT
public:
    enum MessageType {
        Positive,
        Information,
        Warning,
        Error,
    };
    Q_ENUM(MessageType)

    explicit ZMessageWidget(QWidget *parent = nullptr);
    explicit ZMessageWidget(const QString &text, QWidget *parent = nullptr);
    ~ZMessageWidget() override;

    QString text() const;
    void setText(const QString &text);
    MessageType messageType() const;
    void setMessageType(MessageType type);
    bool wordWrap() const;
    void setWordWrap(bool wordWrap);
    bool isCloseButtonVisible() const;
    void setCloseButtonVisible(bool visible);

public Q_SLOTS:
    void animatedShow();
    void animatedHide();

Q_SIGNALS:
    void linkActivated(const QString &link);
    void linkHovered(const QString &link);
    void showAnimationFinished();
    void hideAnimationFinished();

protected:
    void actionEvent(QActionEvent *event) override;

private:
    void applyType();
    std::unique_ptr<ZMessageWidgetPrivate> const d;
};
