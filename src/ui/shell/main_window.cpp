#include "ui/shell/main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/demo.h"
#include "model/document_file.h"
#include "model/screen_design.h"

namespace kvarelo {
namespace {

constexpr int kStatusMillis = 1600;

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), qtDialogs_(this), dialogs_(&qtDialogs_) {
    setWindowTitle(QStringLiteral("Kvarelo"));
    resize(1500, 900);
    setMinimumSize(1050, 720);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* buttons = new QHBoxLayout();
    auto addButton = [&](const char* text, auto action) {
        auto* b = new QPushButton(QString::fromUtf8(text), central);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    addButton("Učitaj primer", [this] { loadDemo(state_, *this); });
    addButton("Uvezi JSON", [this] { importJsonFile(state_, *this, *dialogs_); });
    addButton("Izvezi JSON", [this] { exportJson(state_, *this, *dialogs_); });
    buttons->addStretch(1);
    column->addLayout(buttons);

    summary_ = new QLabel(central);
    summary_->setTextFormat(Qt::PlainText);
    column->addWidget(summary_);
    column->addStretch(1);

    status_ = new QLabel(central);
    status_->setTextFormat(Qt::PlainText);
    status_->setAlignment(Qt::AlignHCenter);
    column->addWidget(status_);
    setCentralWidget(central);

    statusTimer_ = new QTimer(this);
    statusTimer_->setSingleShot(true);
    connect(statusTimer_, &QTimer::timeout, status_, &QLabel::clear);
}

void MainWindow::startUp() { loadDemo(state_, *this); }

void MainWindow::render() {
    ensureScreenDesign(state_);
    summary_->setText(QStringLiteral("%1 blokova · %2 veza · %3 zaključnih pravila")
                          .arg(state_.nodes.size())
                          .arg(state_.rules.size())
                          .arg(state_.decisionRules.size()));
}

void MainWindow::renderNodes() {}
void MainWindow::renderAfterTextEdit() {}
void MainWindow::renderEdges() {}

void MainWindow::showStatus(const std::string& text) {
    status_->setText(QString::fromStdString(text));
    statusTimer_->start(kStatusMillis);
}

void MainWindow::fitAll() {}
void MainWindow::scrollBoardSmoothlyTo(double, double) {}

QString MainWindow::statusText() const { return status_->text(); }
QString MainWindow::summaryText() const { return summary_->text(); }

}  // namespace kvarelo
