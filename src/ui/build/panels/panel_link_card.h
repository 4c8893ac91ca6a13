// One card of the flow-link list: its measures and fonts, shared by the list's drawing and its
// measuring, and the model that holds the cards for the list and for screen readers.
#pragma once

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QTextLayout>
#include <cmath>
#include <vector>

#include "model/dispose_later.h"
#include "ui/build/panels/panel_link_list.h"
#include "ui/build/panels/panel_text.h"

namespace kvarelo::panels::linkcard {

// The card: 1 px border, 10 px padding, 11 px corners, 9 px below; the title 5 px above the
// three lines, "Obriši vezu" 8 px below them.
constexpr int kInset = 1 + 10;
constexpr int kRadius = 11;
constexpr int kGapBelow = 9;
constexpr int kTitleBelow = 5;
constexpr int kDeleteAbove = 8;
constexpr int kTextPx = 12;
// The badge "AUTO": 11 px bold on a pill with 3 px / 7 px of padding, a blank after the title.
constexpr int kBadgePx = 11;
constexpr int kBadgePadV = 3;
constexpr int kBadgePadH = 7;

inline const QString& deleteText() {
    static const QString t = QStringLiteral("Obriši vezu");
    return t;
}
inline const QString& autoText() {
    static const QString t = QStringLiteral("AUTO");
    return t;
}

struct Fonts {
    QFont text;
    QFont bold;
    QFont badge;
    explicit Fonts(const QFont& base) : text(base), bold(base), badge(base) {
        text.setPixelSize(kTextPx);
        bold.setPixelSize(kTextPx);
        bold.setBold(true);
        badge.setPixelSize(kBadgePx);
        badge.setBold(true);
    }
};

inline QSize badgeSize(const Fonts& f) {
    return {advanceOf(f.badge, autoText()) + 2 * kBadgePadH,
            QFontMetrics(f.badge).height() + 2 * kBadgePadV};
}

// Where the title's lines and the badge go in a card of this inner width.
struct TitleGeometry {
    int height = 0;
    QPoint badge;  // top-left of the badge, relative to the title's top-left
};

// The card's title as it is set: bold, in its own lines.
inline RunsText titleText(const LinkCard& c, const Fonts& f) {
    return RunsText({{c.title(), true}}, f.bold);
}

inline TitleGeometry titleGeometry(const LinkCard& c, const RunsText& title, const Fonts& f,
                                   int inner) {
    const RunsText::LastLine last = title.lastLine(inner);
    TitleGeometry g;
    g.height = last.height;
    if (!c.isAuto) return g;
    const QSize badge = badgeSize(f);
    const int blank = QFontMetrics(f.bold).horizontalAdvance(u' ');
    if (last.width + blank + badge.width() <= inner) {
        // On the title's last line, which grows to hold the pill.
        const qreal lineBox = std::max<qreal>(last.lineHeight, badge.height());
        g.badge = QPoint(static_cast<int>(std::ceil(last.width)) + blank,
                         static_cast<int>(last.top + (lineBox - badge.height()) / 2));
        g.height = static_cast<int>(std::ceil(last.top + lineBox));
    } else {
        g.badge = QPoint(0, g.height);
        g.height += badge.height();
    }
    return g;
}

inline RunsText paragraph(const QString& word, const QString& text, const Fonts& f) {
    return RunsText({{word, true}, {QStringLiteral(" ") + text, false}}, f.text);
}

inline const QString& ifWord() {
    static const QString t = QStringLiteral("AKO:");
    return t;
}
inline const QString& conditionWord() {
    static const QString t = QStringLiteral("USLOV:");
    return t;
}
inline const QString& thenWord() {
    static const QString t = QStringLiteral("ONDA:");
    return t;
}

inline QString accessibleText(const LinkCard& c) {
    return QStringLiteral("%1%2. %3 %4. %5 %6. %7 %8.")
        .arg(c.title(), c.isAuto ? QStringLiteral(" ") + autoText() : QString(), ifWord(), c.from,
             conditionWord(), c.condition, thenWord(), c.to);
}

}  // namespace kvarelo::panels::linkcard

namespace kvarelo::panels {

class LinkCardModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const std::vector<LinkCard>& cards() const { return cards_; }
    void reset(std::vector<LinkCard> cards) {
        beginResetModel();
        // The cards of a replaced large document go over the next turns.
        disposeLater(this, cards_);
        cards_ = std::move(cards);
        endResetModel();
    }
    void replace(int row, LinkCard card) {
        cards_[static_cast<size_t>(row)] = std::move(card);
        emit dataChanged(index(row), index(row));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(cards_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const LinkCard& c = cards_[static_cast<size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
            case FlowLinkList::TitleRole:
                return c.title();
            case Qt::AccessibleTextRole:
                return linkcard::accessibleText(c);
            case FlowLinkList::RuleIdRole:
                return QString::fromStdString(c.ruleId);
            case FlowLinkList::FromRole:
                return c.from;
            case FlowLinkList::ConditionRole:
                return c.condition;
            case FlowLinkList::ToRole:
                return c.to;
            case FlowLinkList::AutoRole:
                return c.isAuto;
            default:
                return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    std::vector<LinkCard> cards_;
};

}  // namespace kvarelo::panels
