// The dialogs Qt draws for the program speak Serbian, whatever the system's language: every text
// Qt looks up for them has a Serbian translation, and none of them shows an English text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <set>

#include "ui/design/colour_picker.h"
#include "ui/shell/main_window.h"
#include "ui/shell/translations.h"

namespace kvarelo::testing {
namespace {

struct Lookup {
    std::string context, source, comment;
    auto operator<=>(const Lookup&) const = default;
};

// Asked first by Qt, it notes every text looked up and answers nothing, so that the program's
// own translation answers as usual.
class LookupRecorder : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* comment,
                      int) const override {
        seen.insert({context ? context : "", source ? source : "", comment ? comment : ""});
        return {};
    }
    bool isEmpty() const override { return false; }
    mutable std::set<Lookup> seen;
};

// Texts that stay as they are: key names and key sequences, the layout direction; and the
// errors of file access, which Qt looks up as it reads folders but the dialogs do not show.
bool keptAsIs(const Lookup& l) {
    return l.context == "QShortcut" || l.context == "QGuiApplication" ||
           l.context == "QIODevice" || l.source.starts_with("Alt+");
}

QString withoutMnemonic(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

// Every text a dialog shows: its title, labels, buttons, tool tips, list entries and headings.
std::set<QString> textsOf(QWidget* dialog) {
    std::set<QString> texts{dialog->windowTitle()};
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        texts.insert(withoutMnemonic(w->toolTip()));
        if (auto* l = qobject_cast<QLabel*>(w)) texts.insert(withoutMnemonic(l->text()));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts.insert(withoutMnemonic(b->text()));
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts.insert(c->itemText(i));
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i))
                    texts.insert(h->model()->headerData(i, h->orientation()).toString());
    }
    texts.erase(QString());
    return texts;
}

class DialogLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->startUp();
        serbian = installSerbianTranslations();
        ASSERT_TRUE(serbian);
        QCoreApplication::installTranslator(&recorder);
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(&recorder);
        window.reset();
    }

    QAbstractButton* button(const QString& text) const {
        for (auto* b : window->findChildren<QAbstractButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    // Clicks the control and returns every text of the dialog it opens, read once the dialog
    // is drawn; then closes the dialog with close (by default: reject, that is "Otkaži").
    std::set<QString> dialogOpenedBy(QWidget* control,
                                     std::function<void(QDialog*)> close = nullptr) {
        recorder.seen.clear();
        std::set<QString> texts;
        bool done = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(top);
                if (!d || !d->isVisible() || done) continue;
                // Drawn twice, so that lists filled in the background show their entries.
                d->grab();
                QTest::qWait(200);
                d->grab();
                texts = textsOf(d);
                done = true;
                if (close)
                    close(d);
                else
                    d->reject();
            }
        });
        poll.start();
        QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
        return texts;
    }

    // What the dialog looked up that the program's translation does not answer, and which of
    // its texts are still the English ones.
    std::string untranslated(const std::set<QString>& texts) const {
        std::string out;
        std::set<QString> english;
        for (const Lookup& l : recorder.seen) {
            if (keptAsIs(l)) continue;
            const QString serbianText = serbian->translate(l.context.c_str(), l.source.c_str(),
                                                           l.comment.c_str());
            if (serbianText.isEmpty())
                out += "no translation: " + l.context + " \"" + l.source + "\"\n";
            else if (withoutMnemonic(serbianText) != withoutMnemonic(QString::fromStdString(l.source)))
                english.insert(withoutMnemonic(QString::fromStdString(l.source)));
        }
        for (const QString& t : texts)
            if (english.contains(t)) out += "shown in English: \"" + t.toStdString() + "\"\n";
        return out;
    }

    static void expectShown(const std::set<QString>& texts, std::initializer_list<const char*> want) {
        for (const char* w : want)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(w))) << "missing \"" << w << "\"";
    }

    std::unique_ptr<MainWindow> window;
    const QTranslator* serbian = nullptr;
    LookupRecorder recorder;
};

TEST_F(DialogLanguage, TheFileChoosersSpeakSerbian) {
    const std::set<QString> opening = dialogOpenedBy(button(QStringLiteral("Uvezi JSON")));
    EXPECT_EQ(untranslated(opening), "");
    expectShown(opening, {"Otvori", "Traži u:", "Ime datoteke:", "Vrsta datoteka:", "Otkaži",
                          "Ime", "Veličina", "Vrsta", "Izmenjeno", "Nazad", "Napred",
                          "Nadređena fascikla", "Napravi novu fasciklu", "Spisak", "Pojedinosti",
                          "JSON (*.json)", "Sve datoteke (*)"});

    const std::set<QString> saving = dialogOpenedBy(button(QStringLiteral("Izvezi JSON")));
    EXPECT_EQ(untranslated(saving), "");
    expectShown(saving, {"Sačuvaj kao", "Sačuvaj", "Otkaži", "Ime datoteke:"});
    EXPECT_EQ(window->state().nodes.size(), 25u);
}

TEST_F(DialogLanguage, TheQuestionBeforeClearingAnswersDaOrNe) {
    const std::set<QString> texts =
        dialogOpenedBy(button(QString::fromUtf8("Obriši sve")), [](QDialog* d) {
            for (auto* b : d->findChildren<QAbstractButton*>())
                if (withoutMnemonic(b->text()) == QStringLiteral("Ne")) b->click();
        });
    EXPECT_EQ(untranslated(texts), "");
    expectShown(texts, {"Kvarelo", "Obrisati sve blokove i pravila?", "Da", "Ne"});
    EXPECT_FALSE(texts.contains(QStringLiteral("Yes")));
    // "Ne" keeps the document.
    EXPECT_EQ(window->state().nodes.size(), 25u);
}

TEST_F(DialogLanguage, TheColourAndImageChoosersSpeakSerbian) {
    window->setMode(Mode::Design);
    QTest::qWait(0);
    ColourPicker* picker = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (auto* p = dynamic_cast<ColourPicker*>(w); p && p->isVisible() && !picker) picker = p;
    ASSERT_TRUE(picker);
    const std::set<QString> colour = dialogOpenedBy(picker);
    EXPECT_EQ(untranslated(colour), "");
    expectShown(colour, {"Osnovne boje", "Sopstvene boje", "Dodaj u sopstvene boje",
                         "Uzmi boju sa ekrana", "Nijansa:", "Zasićenost:", "Vrednost:",
                         "Crvena:", "Zelena:", "Plava:", "HTML:", "U redu", "Otkaži"});

    const std::set<QString> image = dialogOpenedBy(button(QString::fromUtf8("Izaberi sliku…")));
    EXPECT_EQ(untranslated(image), "");
    expectShown(image, {"Otvori", "Traži u:", "Ime datoteke:", "Otkaži", "Sve datoteke (*)"});
}

}  // namespace
}  // namespace kvarelo::testing
