// The case's record library: its documents and pictures under the code "03" (shared with the
// affidavits) and the case number exactly as the case box shows it. Files come from outside the
// program: the window offers no add command.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "fees/feesfrm.h"
#include "records/recordlibrary.h"
#include "records/textbox.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

namespace {

RecordLibrary caseLibrary(feesfrm *window) {
    return RecordLibrary(QStringLiteral("03"), window);
}

} // namespace

void feesfrm::buildLibraryMenu() {
    IDoc->setToolTip(tr(" Documents Associated with this Record "));
    IPic->setToolTip(tr(" Pictures Associated with this Record "));
    medit = new QMenu(tr("&Edit"), this);
    medit->setObjectName(QStringLiteral("medit"));
    loadp = medit->addAction(tr("Add to Library"));
    loadp->setObjectName(QStringLiteral("loadp"));
    medit->addSeparator();
    nextFile = medit->addAction(tr("Next Library File"));
    nextFile->setObjectName(QStringLiteral("nextFile"));
    prevfile = medit->addAction(tr("Previous File"));
    prevfile->setObjectName(QStringLiteral("prevfile"));
    connect(IDoc, &RuvoXPButton::Click, this, &feesfrm::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &feesfrm::IPic_Click);
    connect(nextFile, &QAction::triggered, this, &feesfrm::NextDoc);
    connect(prevfile, &QAction::triggered, this, &feesfrm::PrevDoc);
}

void feesfrm::libraryButtonPressed(QObject *button, const QMouseEvent &mouse) {
    gLibDocs = button == IDoc;
    gLibPics = !gLibDocs;
    if (mouse.button() == Qt::RightButton) medit->popup(QCursor::pos());
}

void feesfrm::IDoc_Click() {
    caseLibrary(this).IDoc_Click(Text2->text());
}

void feesfrm::IPic_Click() {
    caseLibrary(this).IPic_Click(Text2->text());
}

void feesfrm::NextDoc() {
    caseLibrary(this).NextDoc(Text2->text());
}

void feesfrm::PrevDoc() {
    caseLibrary(this).PrevDoc(Text2->text());
}
