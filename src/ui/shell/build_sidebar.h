// The BUILD sidebar: adding blocks, the block editor of the selected block, and the document's
// file and clear buttons.
#pragma once

#include <QWidget>

class QPushButton;

namespace kvarelo {

class BuildSidebar : public QWidget {
public:
    // Places the block editor under "Izabrani blok".
    BuildSidebar(QWidget* blockEditor, QWidget* parent = nullptr);

    QPushButton* newQuestion() const { return newQuestion_; }
    QPushButton* newConclusion() const { return newConclusion_; }
    QPushButton* exportFile() const { return exportFile_; }
    QPushButton* importFile() const { return importFile_; }
    QPushButton* clearAll() const { return clearAll_; }

private:
    QPushButton* newQuestion_;
    QPushButton* newConclusion_;
    QPushButton* exportFile_;
    QPushButton* importFile_;
    QPushButton* clearAll_;
};

}  // namespace kvarelo
