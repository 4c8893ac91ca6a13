/*
 * Holds the choices of a drop-down one row behind the list itself: row 0 stands for none, and row
 * r shows entries_[r - 1]. Refilling either patches changed texts in place or resets the model and
 * builds the id index again. rowOf and idAt convert between ids and rows, both falling back to the
 * none entry.
 */
#include "ui/build/panels/panel_choice_model.h"

#include "model/dispose_later.h"

namespace kvarelo::panels {

ChoiceModel::ChoiceModel(QString noneText, QObject* parent)
    : QAbstractListModel(parent), noneText_(std::move(noneText)) {}

bool ChoiceModel::setEntries(std::vector<Entry> entries) {
    // Comparing sizes first keeps std::equal from reading past the end of entries_.
    const bool sameIds = entries.size() == entries_.size() &&
                         std::equal(entries.begin(), entries.end(), entries_.begin(),
                                    [](const Entry& a, const Entry& b) { return a.id == b.id; });
    if (sameIds) {
        // Only the texts may differ: tell the drop-downs about each changed stretch of rows.
        int first = -1;
        // `first` and `end` count entries, `end` being one past the stretch. With entries 2 and 3
        // changed, flush(4) reports rows 3 to 4.
        const auto flush = [&](int end) {
            if (first < 0) return;
            emit dataChanged(index(first + 1), index(end));
            first = -1;
        };
        for (size_t i = 0; i < entries.size(); ++i) {
            const int row = static_cast<int>(i);
            if (entries[i].text != entries_[i].text) {
                entries_[i].text = std::move(entries[i].text);
                if (first < 0) first = row;
            } else {
                flush(row);
            }
        }
        // A stretch reaching the last entry has no unchanged entry after it to end it.
        flush(static_cast<int>(entries_.size()));
        return false;
    }

    beginResetModel();
    // The entries of a replaced large document go over the next turns.
    byId_.reset();
    disposeLater(this, entries_);
    entries_ = std::move(entries);
    byId_.emplace(entries_);
    for (int i = 0; i < int(entries_.size()); ++i) byId_->add(i);
    endResetModel();
    return true;
}

int ChoiceModel::rowOf(std::string_view id) const {
    if (id.empty()) return 0;
    // byId_ stays unset while only empty lists have come in, as those match the initial entries_
    // and skip the reset.
    const int at = byId_ ? byId_->find(id) : BasicIdIndex<Entry>::kNone;
    return at == BasicIdIndex<Entry>::kNone ? 0 : at + 1;
}

const std::string& ChoiceModel::idAt(int row) const {
    // Static, because a reference to it is returned.
    static const std::string none;
    if (row < 1 || row > static_cast<int>(entries_.size())) return none;
    return entries_[static_cast<size_t>(row - 1)].id;
}

int ChoiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size()) + 1;
}

QVariant ChoiceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int row = index.row();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return row == 0 ? noneText_ : entries_[static_cast<size_t>(row - 1)].text;
        case IdRole:
            return row == 0 ? QString() : QString::fromStdString(idAt(row));
        default: return {};
    }
}

}  // namespace kvarelo::panels
