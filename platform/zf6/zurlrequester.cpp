/*
 * Joins a line edit and a file dialog button into one field for a path or URL. The text of the
 * line edit is the only record of the URL: url() parses it anew on each call and setUrl() replaces
 * it. A file picked in the dialog goes through setUrl(), so textChanged is emitted before
 * urlSelected.
 */
#include "zurlrequester.h"
#include "zdialogs.h"
#include "zlocalizedstring.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

class ZUrlRequesterPrivate
{
public:
    QLineEdit *mLineEdit = nullptr;
    QToolButton *mButton = nullptr;
    QString mFilter;
};

ZUrlRequester::ZUrlRequester(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<ZUrlRequesterPrivate>())
{
    auto layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    d->mLineEdit = new QLineEdit(this);
    d->mButton = new QToolButton(this);
    d->mButton->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    d->mButton->setToolTip(i18nc("@info:tooltip", "Open file dialog"));
    layout->addWidget(d->mLineEdit);
    layout->addWidget(d->mButton);
    connect(d->mLineEdit, &QLineEdit::textChanged, this, &ZUrlRequester::textChanged);
    connect(d->mButton, &QToolButton::clicked, this, [this] {
        const QUrl current = url();
        const QString path = ZFileDialog::getOpenFileName(this, QString(), current.isLocalFile() ? current.toLocalFile() : QString(), d->mFilter);
        // A cancelled dialog returns an empty path, which leaves the text as it was and emits
        // nothing.
        if (!path.isEmpty()) {
            setUrl(QUrl::fromLocalFile(path));
            Q_EMIT urlSelected(url());
        }
    });
}

// Defined here, where ZUrlRequesterPrivate is complete, because unique_ptr needs the full type to
// delete it.
ZUrlRequester::~ZUrlRequester() = default;

QUrl ZUrlRequester::url() const
{
    const QString text = d->mLineEdit->text().trimmed();
    if (text.isEmpty()) {
        return {};
    }
    // A typed path is a local file; only something with a scheme is read as a URL.
    if (QDir::isAbsolutePath(text)) {
        return QUrl::fromLocalFile(text);
    }
    return QUrl(text);
}

void ZUrlRequester::setUrl(const QUrl &url)
{
    // Local files are shown as plain paths, which url() turns back into file URLs when they are
    // absolute.
    d->mLineEdit->setText(url.isLocalFile() ? url.toLocalFile() : url.toString());
}

QString ZUrlRequester::text() const
{
    return d->mLineEdit->text();
}

QLineEdit *ZUrlRequester::lineEdit() const
{
    return d->mLineEdit;
}

QToolButton *ZUrlRequester::button() const
{
    return d->mButton;
}

void ZUrlRequester::setNameFilter(const QString &filter)
{
    d->mFilter = filter;
}
