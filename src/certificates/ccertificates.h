#pragma once
// The certificates window: one row of CERTOCCU (db4.mdb) at a time beside the list of the rows of
// the record source, on the shell it shares with the affidavits window. The window's own
// procedures live in one file per concern:
//   ccertificates.ui           the controls and menus (a Designer form)
//   ccertificates.cpp          taking the form, loading, showing a row
//   ccertificates_states.cpp   the screen states; New, Edit and the reread
//   ccertificates_save.cpp     Add and Save with their check and the counter
//   ccertificates_locate.cpp   the Locate query
//   ccertificates_print.cpp    printing the certificate; the receipt
//   ccertificates_reports.cpp  the listings of the certificates issued
#include "certificates/certificaterecord.h"
#include "certificates/certificatereports.h"
#include "certificates/ui_ccertificates.h"

// The shell shared with the affidavits window.
#include "certificates/certificatebase.h"

#include <QColor>

class ReportText;

class CCertificates : public CertificateBase {
    Q_OBJECT
public:
    explicit CCertificates(QWidget *parent = nullptr);
    ~CCertificates() override;

    // ---- Public members other windows call ----------------------------------------------
    bool CERTExists(const QString &number);
    void IAdd_Click() override;
    void INew_Click() override;

    // ---- Boxes and menu entries of its own ----------------------------------------------
    // The window's form (ccertificates.ui); the shell takes the controls it shares from it.
    Ui::CCertificates form;
    TextBox *&Text8 = form.Text8;   // the certificate number
    TextBox *&Text12 = form.Text12; // expiry date
    TextBox *&Text14 = form.Text14; // fee paid
    QAction *&printreceipt = form.printreceipt;
    QAction *&monthlycerts = form.monthlycerts;
    QAction *&monthlyco = form.monthlyco;

    // ---- Showing ------------------------------------------------------------------------
    void Form_Load();
    void movedbintofields() override;

    // ---- Screen states ------------------------------------------------------------------
    static std::span<const records::StateRow<5>> states();
    void IEdit_Click() override;
    void iReset_Click() override;

    // ---- Adding and saving --------------------------------------------------------------
    certificates::CertificateScreen screenValues() const;
    void validateFields() override;
    void movefieldsintodb() override;
    void ISave_Click() override;

    // ---- Locating -----------------------------------------------------------------------
    void buildLocateSQL() override;

    // ---- Printing and reports -----------------------------------------------------------
    void doprint_Click();
    // Loads, checks, merges and prints (or hands to the editor pad) the certificate on screen;
    // runs after the print dialog was answered with Print.
    void PrintCertificate();
    // The certificate's merge of the current row of datPrimaryRS over the catalogue loaded.
    void PlugFormVars(rtf::RichTextBox &box);
    void printreceipt_Click();
    void monthlycerts_Click();
    void monthlyco_Click();
    // Lists the certificates of a month (13: the whole year) of a four-digit year, of every
    // type (kind 1) or of occupancy (kind 2); gCancelled True when nothing was listed.
    void buildCertificateReport(int month, int year, int kind);
    void writeCertificateEntry(const certificates::CertificateEntry &entry, ReportText &out);
    // The counts of the listing running or last run.
    certificates::CertificateCounts reportCounts;

protected:
    TextBox *numberBox() const override { return Text8; }
    QChar feeLetter() const override { return u'C'; }
    std::span<const records::StateRow<5>> stateTable() const override { return states(); }
    QList<records::ListCell> listCells() const override;
    std::optional<records::ListCell> listKey() const override;
    QPoint deleteButtonPlace() const override { return {120, 1460}; }
    bool digitsOnly(QObject *box) const override;

private:
    // The window's boxes in the lists of the states (stateBoxes).
    void setStateBoxes();
    void connectCommands();
    void connectPrintCommands();
};
