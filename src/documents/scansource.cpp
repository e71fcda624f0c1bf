/*
 * Lets the user choose a scanner, a colour mode and a resolution, and hands them back as one
 * settings value. pick() drives it all: setDevices() fills the dialog from the scanners given and
 * the choice remembered in sys::Scanner, the dialog runs modally, settings() reads the widgets
 * back, and the result is remembered for next time. A cancelled dialog leaves the remembered
 * choice as it was.
 */
#include "documents/scansource.h"

#include "platform/ui/forms.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

ScanSource::ScanSource(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScanSource"));
    setWindowTitle(QStringLiteral(" ") + tr("Select Source"));

    lstSources = new QTreeWidget(this);
    lstSources->setObjectName(QStringLiteral("lstSources"));
    lstSources->setHeaderLabels({tr("Scanner"), tr("Maker"), tr("Model")});
    lstSources->setRootIsDecorated(false);
    lstSources->setAllColumnsShowFocus(true);
    lstSources->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    cboMode = new QComboBox(this);
    cboMode->setObjectName(QStringLiteral("cboMode"));
    // Each entry carries its enum value as data, which setDevices() and settings() use, so the
    // order and translation of the labels can change freely.
    cboMode->addItem(tr("Colour"), int(sys::ScanMode::Color));
    cboMode->addItem(tr("Grey"), int(sys::ScanMode::Gray));
    cboMode->addItem(tr("Line art"), int(sys::ScanMode::LineArt));
    txtResolution = new QSpinBox(this);
    txtResolution->setObjectName(QStringLiteral("txtResolution"));
    // The spin box clamps to these limits: a remembered 1200 would show as 600.
    txtResolution->setRange(50, 600);
    txtResolution->setSingleStep(50);
    txtResolution->setSuffix(tr(" dpi"));

    auto *buttons = new QDialogButtonBox(this);
    cmdScan = buttons->addButton(tr("Scan"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdScan->setObjectName(QStringLiteral("cmdScan"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdScan->setDefault(true);

    auto *settingsForm = new QFormLayout;
    settingsForm->addRow(tr("&Mode:"), cboMode);
    settingsForm->addRow(tr("&Resolution:"), txtResolution);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstSources);
    layout->addLayout(settingsForm);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Double-clicking a scanner accepts the dialog at once with the mode and resolution then
    // shown.
    connect(lstSources, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lstSources, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { cmdScan->setEnabled(current != nullptr); });
    resize(480, 280);
}

void ScanSource::setDevices(const QList<sys::ScanDevice> &devices) {
    const sys::ScanSettings chosen = sys::Scanner::chosen();
    lstSources->clear();
    QTreeWidgetItem *current = nullptr;
    for (const sys::ScanDevice &d : devices) {
        auto *item = new QTreeWidgetItem(lstSources, {d.name, d.vendor, d.model});
        item->setData(0, Qt::UserRole, d.name);
        // The first scanner is a fallback that a match by name replaces. With A, B, C listed and B
        // remembered, current goes from A to B and stays there; with D remembered it stays A. If
        // two share the remembered name, the later one wins.
        if (!current || d.name == chosen.device) current = item;
    }
    lstSources->setCurrentItem(current);
    // Set directly as well, because an empty list leaves the current item null throughout and
    // currentItemChanged then never fires.
    cmdScan->setEnabled(current != nullptr);
    cboMode->setCurrentIndex(cboMode->findData(int(chosen.mode)));
    txtResolution->setValue(chosen.resolution);
}

// With no scanner selected, device keeps its default value, which pick() tests for.
sys::ScanSettings ScanSource::settings() const {
    sys::ScanSettings s;
    if (const QTreeWidgetItem *item = lstSources->currentItem())
        s.device = item->data(0, Qt::UserRole).toString();
    s.mode = sys::ScanMode(cboMode->currentData().toInt());
    s.resolution = txtResolution->value();
    return s;
}

std::optional<sys::ScanSettings> ScanSource::pick(QWidget *owner,
                                                  const QList<sys::ScanDevice> &devices) {
    ScanSource dialog(owner);
    dialog.setDevices(devices);
    if (ui::Forms::showModal(dialog) != QDialog::Accepted) return std::nullopt;
    const sys::ScanSettings settings = dialog.settings();
    // Settings without a device name count as no choice, and they must not replace the remembered
    // one.
    if (settings.device.isEmpty()) return std::nullopt;
    sys::Scanner::choose(settings);
    return settings;
}
