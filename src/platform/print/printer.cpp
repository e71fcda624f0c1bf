#include "platform/print/printer.h"

#include "platform/rtf/richtextbox.h"

#include <QPrinter>

namespace print {

struct Printer::Private {
    QPrinter printer{QPrinter::HighResolution};
    SetupHook hook;
    QString error;
};

Printer::Printer() : d(std::make_unique<Private>()) {}
Printer::~Printer() = default;
Printer &Printer::instance() {
    static Printer p;
    return p;
}
void Printer::usePdf(const QString &) {}
void Printer::useDevice(const QString &) {}
void Printer::reset() {}
bool Printer::isPdf() const { return true; }
QString Printer::DeviceName() const { return QStringLiteral("PDF"); }
QStringList Printer::jobFiles() const { return {}; }
bool Printer::StartDoc() { return false; }
bool Printer::NewPage() { return false; }
bool Printer::EndDoc() { return false; }
void Printer::KillDoc() {}
bool Printer::docRunning() const { return false; }
int Printer::Page() const { return 0; }
bool Printer::Print(const QString &) { return false; }
int Printer::Width() const { return 12240; }
int Printer::Height() const { return 15840; }
int Printer::ScaleWidth() const { return 12240; }
int Printer::ScaleHeight() const { return 15840; }
int Printer::physicalOffsetX() const { return 0; }
int Printer::physicalOffsetY() const { return 0; }
int Printer::Orientation() const { return vbPRORPortrait; }
void Printer::setOrientation(int) {}
int Printer::Copies() const { return 1; }
void Printer::setCopies(int) {}
QStringList Printer::Fonts() const { return {}; }
int Printer::FontCount() const { return 0; }
QPainter *Printer::painter() { return nullptr; }
QPrinter &Printer::qprinter() { return d->printer; }
int Printer::FormatRange(rtf::RichTextBox &, int first, const QRect &, bool) { return first; }
bool Printer::showSetupDialog(QWidget *) { return false; }
void Printer::setSetupDialogHook(SetupHook hook) { d->hook = std::move(hook); }
QString Printer::lastError() const { return d->error; }

} // namespace print
