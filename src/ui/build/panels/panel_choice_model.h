// The entries of a drop-down of blocks: a first entry standing for none, then one entry for each
// block, showing its text on one line and standing for its id. One model can serve several
// drop-downs at once. Refilling it with the same blocks in the same order only updates the texts
// that changed, so the drop-downs keep their choices and nothing is rebuilt while the user types.
#pragma once

#include <QAbstractListModel>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/id_index.h"

namespace kvarelo::panels {

class ChoiceModel : public QAbstractListModel {
public:
    // The id an entry stands for, as a QString (empty for the first entry).
    static constexpr int IdRole = Qt::UserRole;

    struct Entry {
        std::string id;
        QString text;
    };

    ChoiceModel(QString noneText, QObject* parent);

    // Puts these entries after the first one. Returns true when the list of ids changed (the
    // model was reset and every drop-down using it must choose again).
    bool setEntries(std::vector<Entry> entries);

    // The row of the entry standing for this id, or 0 (the first entry) when there is none.
    int rowOf(std::string_view id) const;
    // The id the entry in this row stands for; empty for the first entry or a row out of range.
    const std::string& idAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString noneText_;
    std::vector<Entry> entries_;
    // The entries by id; with repeated ids (possible in a read file) the first entry wins, as
    // every lookup does.
    std::optional<BasicIdIndex<Entry>> byId_;
};

}  // namespace kvarelo::panels
