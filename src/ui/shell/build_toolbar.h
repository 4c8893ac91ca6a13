// The BUILD toolbar above the board: the title and the summary line on the left; on the right,
// wrapping onto further lines when narrow, "Učitaj primer", "Automatski rasporedi",
// "Prikaži sve", "Obriši vezu" (only while a link is selected) and the zoom group.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace kvarelo {

class BuildToolbar : public QFrame {
public:
    explicit BuildToolbar(QWidget* parent = nullptr);

    void setSummary(const QString& text);
    QString summary() const;
    void setZoomLabel(const QString& text);
    QString zoomLabel() const;
    void setDeleteLinkShown(bool shown);

    QPushButton* loadExample() const { return loadExample_; }
    QPushButton* arrange() const { return arrange_; }
    QPushButton* showAll() const { return showAll_; }
    QPushButton* deleteLink() const { return deleteLink_; }
    QPushButton* zoomOut() const { return zoomOut_; }
    QPushButton* zoomIn() const { return zoomIn_; }
    QPushButton* zoomReset() const { return zoomReset_; }

private:
    QLabel* summary_;
    QLabel* zoomLabel_;
    QPushButton* loadExample_;
    QPushButton* arrange_;
    QPushButton* showAll_;
    QPushButton* deleteLink_;
    QPushButton* zoomOut_;
    QPushButton* zoomIn_;
    QPushButton* zoomReset_;
};

}  // namespace kvarelo
