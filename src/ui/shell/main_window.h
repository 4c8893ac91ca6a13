#pragma once

#include <QMainWindow>

#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/shell/qt_dialogs.h"

class QLabel;
class QTimer;

namespace kvarelo {

// The one window of the program. It owns the editor's state and draws it.
class MainWindow : public QMainWindow, public EditorHooks {
public:
    explicit MainWindow(QWidget* parent = nullptr);

    EditorState& state() { return state_; }
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

    // Loads the built-in example once the window's content is laid out.
    void startUp();

    void render() override;
    void renderNodes() override;
    void renderAfterTextEdit() override;
    void renderEdges() override;
    void showStatus(const std::string& text) override;
    void fitAll() override;
    void scrollBoardSmoothlyTo(double left, double top) override;

    QString statusText() const;
    QString summaryText() const;

private:
    EditorState state_;
    QtDialogs qtDialogs_;
    Dialogs* dialogs_;
    QLabel* summary_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* statusTimer_ = nullptr;
};

}  // namespace kvarelo
