// The tax-parcel import window's entry: the target SWIS code, the tax-roll file picked and
// handed to the import window, or the custom import program started instead.
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "parcels/rps.h"
#include "parcels/rpsimport.h"
#include "platform/sys/shell.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

// Widgets are given this window as parent, so Qt deletes them with it; the positions are in twips
// and pass through twips() like the window's own size.
void rps::buildEntry() {
    setFixedSize(twips(6600), twips(2460));
    Label15 = new QLabel(tr("Import Tax Parcels is a very specific utility designed to read NYS "
                            "RPS converted text file. This file usually identifiable with names "
                            "like RPS995T1 and usually comes on a CD."),
                         this);
    Label15->setGeometry(twips(150, 45, 6300, 600));
    Label15->setWordWrap(true);
    Label16 = new QLabel(tr("If you are not served by the NYS RPS converted text file, you will "
                            "need to use the custom import."),
                         this);
    Label16->setGeometry(twips(165, 645, 6015, 420));
    Label16->setWordWrap(true);
    ICancel = new RuvoXPButton(tr("Cancel Import "), this);
    ICancel->setGeometry(twips(165, 1185, 1845, 450));
    RuvoXPButton1 = new RuvoXPButton(tr("Proceed to RPS Import"), this);
    RuvoXPButton1->setGeometry(twips(3885, 1200, 2505, 450));
    Label17 = new QLabel(tr("Target SWIS (leave blank for all)"), this);
    Label17->setGeometry(twips(180, 1740, 2520, 225));
    RuvoXPButton2 = new RuvoXPButton(tr("Custom Import"), this);
    RuvoXPButton2->setGeometry(twips(3870, 1860, 2505, 450));
    Text14 = new QLineEdit(this);
    Text14->setGeometry(twips(180, 1965, 1395, 315));
    Text14->setMaxLength(12);
    connect(ICancel, &RuvoXPButton::Click, this, &rps::ICancel_Click);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &rps::RuvoXPButton1_Click);
    connect(RuvoXPButton2, &RuvoXPButton::Click, this, &rps::RuvoXPButton2_Click);
}

void rps::ICancel_Click() {
    gCancelled = true;
    ui::Forms::unload(this);
}

// An empty answer from the file dialog counts as a cancel, the same as no answer. Either way the
// window is unloaded at the end, after startImport has copied what the import window needs.
void rps::RuvoXPButton1_Click() {
    ui::FileDialogOptions options;
    options.title = tr("Find Import File");
    options.filter = tr("All Files |*.*");
    options.initialDir = QDir::homePath(); // "My Computer"
    const std::optional<QString> picked = ui::openFileName(this, options);
    if (picked && !picked->isEmpty()) {
        importFile = *picked;
        // Cleared before the analysis starts, because ImportIn raises the flag for an unreadable
        // file or a cancelled run; clearing it afterwards would wipe out that result.
        gCancelled = false;
        startImport(importFile);
    } else {
        gCancelled = true;
    }
    ui::Forms::unload(this);
}

// Fills the import window's boxes first and then calls ImportIn, which reads path and filter from
// those boxes and takes no other input than the mode.
void rps::startImport(const QString &path) {
    rpsimport &import = ui::Forms::get<rpsimport>();
    // Trimmed so that a box of blanks means "all" like an empty one. The import compares the code
    // for equality, so a partial code does not select the longer codes that begin with it.
    const QString swis = Text14->text().trimmed();
    import.Text10->setText(swis);
    if (!swis.isEmpty()) {
        import.Label21->setText(tr("Target SWIS ") + swis);
        import.Label21->show();
    }
    import.Text15->setText(path);
    import.ImportIn(1);
}

// Tries "custom" first and then "custom.exe", and starts the first that is a regular file; a
// folder named "custom" is passed over.
void rps::RuvoXPButton2_Click() {
    // The custom import program of the program folder, by its absolute path, with no arguments.
    for (const char *name : {"custom", "custom.exe"}) {
        const QString program = appPath() + u'/' + QLatin1String(name);
        if (!QFileInfo(program).isFile()) continue;
        sys::Shell::startProgram(program);
        ui::Forms::unload(this);
        return;
    }
    // Reached when neither name was found; the window stays open, so the user can still choose the
    // ordinary import.
    ui::MsgBox(tr("There is no custom import module in your KALVO program.") +
               QStringLiteral("\n") + tr("Contact KALVO if you need a custom import solution."));
}
