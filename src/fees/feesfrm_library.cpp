// The case's record library: its documents and pictures under the code "03" (shared with the
// affidavits) and the case number exactly as the case box shows it. Files come from outside the
// program: the window offers no add command.
#include "controls/ruvoxpbutton.h"
#include "fees/feesfrm.h"
#include "records/textbox.h"

#include <QAction>
#include <QMenu>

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

std::optional<QString> feesfrm::libraryKey() const {
    return Text2->text();
}
