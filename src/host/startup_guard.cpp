#include "host/startup_guard.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kvarelo::host {
namespace {

struct HeldMessage {
    QtMsgType type;
    int line;
    QString category;
    QString file;
    QString function;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* held = nullptr;

// One sentence out of Qt's text, which may span several lines and end in spaces.
QString sentence(const QString& text) {
    QString s = text.simplified();
    if (!s.isEmpty() && !QStringLiteral(".!?:").contains(s.back())) s += QLatin1Char('.');
    return s;
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // What the platform layer said before it gave up names the cause best ("could not
        // connect to display"); Qt's closing words follow it.
        QStringList reasons;
        for (const HeldMessage& m : *held)
            if (m.type != QtDebugMsg && m.type != QtInfoMsg) reasons << sentence(m.text);
        reasons << sentence(text);
        failStartUp(reasons.join(QStringLiteral(" ")));
    }
    held->push_back({type, context.line, QString::fromUtf8(context.category),
                     QString::fromUtf8(context.file), QString::fromUtf8(context.function), text});
}

}  // namespace

StartUpGuard::StartUpGuard() {
    held = new std::vector<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrFail);
}

StartUpGuard::~StartUpGuard() {
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage>* messages = held;
    held = nullptr;
    for (const HeldMessage& m : *messages) {
        const QByteArray category = m.category.toUtf8();
        const QByteArray file = m.file.toUtf8();
        const QByteArray function = m.function.toUtf8();
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), m.line,
                                         function.isEmpty() ? nullptr : function.constData(),
                                         category.isEmpty() ? nullptr : category.constData());
        qt_message_output(m.type, context, m.text);
    }
    delete messages;
}

void failStartUp(const QString& reason) {
    const QByteArray line = ("Greska pri pokretanju Kvarelo: " + reason + '\n').toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    // Nothing else runs: no window has been shown, and Qt must not go on to abort.
    std::_Exit(kStartUpFailureStatus);
}

}  // namespace kvarelo::host
