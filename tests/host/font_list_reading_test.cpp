// The font list read on a thread of its own while the window's thread goes on measuring texts:
// neither waits on the other for long, and every measure comes out as it does once the list is
// read.
#include "host/font_list_reading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <vector>

namespace kvarelo::host {
namespace {

std::vector<QFont> fonts() {
    std::vector<QFont> all;
    for (int px : {11, 12, 13, 14, 18}) {
        for (QFont::Weight weight : {QFont::Normal, QFont::DemiBold, QFont::Bold}) {
            QFont f = QApplication::font();
            f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Segoe UI"),
                           QStringLiteral("Arial")});
            f.setPixelSize(px);
            f.setWeight(weight);
            all.push_back(f);
        }
    }
    return all;
}

std::vector<qreal> measures() {
    std::vector<qreal> widths;
    for (const QFont& f : fonts())
        widths.push_back(QFontMetricsF(f).horizontalAdvance(
            QStringLiteral("＋ Novo pitanje · ⧉ Kopiraj celu granu ↓ · čćšžđ")));
    return widths;
}

TEST(FontListReading, TextsMeasuredMeanwhileComeOutAsAfterwards) {
    std::vector<qreal> meanwhile;
    {
        FontListReading reading(QApplication::font());
        meanwhile = measures();
        reading.wait();
        reading.wait();
    }
    EXPECT_EQ(meanwhile, measures());
}

}  // namespace
}  // namespace kvarelo::host
