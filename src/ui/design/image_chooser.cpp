#include "ui/design/image_chooser.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/image_file.h"
#include "ui/looks/looks.h"

namespace kvarelo {
namespace {

const QString& nothingChosen() {
    static const QString text = QStringLiteral("Nije izabrana nijedna slika.");
    return text;
}

}  // namespace

ImageChooser::ImageChooser(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    button_ = looks::panelButton(QStringLiteral("Izaberi sliku…"), looks::ButtonVariant::Plain,
                                 this);
    button_->setAccessibleDescription(QStringLiteral("Slika ekrana"));
    // A file picker: Delete and Backspace on it never reach the board's selected link.
    looks::markKeepsKeys(button_);
    looks::setSpacing(button_, 0, 0);
    column->addWidget(button_);
    chosen_ = looks::smallText(nothingChosen(), this);
    // A file name is shown as it is.
    chosen_->setTextFormat(Qt::PlainText);
    chosen_->setText(nothingChosen());
    column->addWidget(chosen_);
    readers_.setMaxThreadCount(1);
}

ImageChooser::~ImageChooser() = default;

void ImageChooser::choose(const std::string& tag) {
    if (!dialogs_) return;
    const std::optional<std::string> path = dialogs_().chooseImageFile();
    if (!path) return;

    const unsigned long long ticket = nextTicket_++;
    ticket_ = ticket;
    chosen_->setText(QFileInfo(QString::fromStdString(*path)).fileName());
    readers_.start([this, ticket, tag, file = *path] {
        std::optional<std::string> dataUrl = readFileAsDataUrl(file);
        // Back on the user-interface thread. The pool goes before the rest of the widget and
        // waits for this reading, so the widget is still there to receive the result.
        QMetaObject::invokeMethod(
            this, [this, ticket, tag, url = std::move(dataUrl)] { finished(ticket, url, tag); },
            Qt::QueuedConnection);
    });
}

void ImageChooser::clear() {
    ticket_ = 0;
    chosen_->setText(nothingChosen());
}

void ImageChooser::finished(unsigned long long ticket, const std::optional<std::string>& dataUrl,
                            const std::string& tag) {
    if (ticket != ticket_) return;  // superseded
    clear();
    if (done_) done_(dataUrl, tag);
}

}  // namespace kvarelo
