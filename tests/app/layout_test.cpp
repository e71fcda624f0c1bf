// The layout of every window the program builds, as a new installation opens them: no caption
// lies over an input, and no caption, tick box or button text is cut by its control or runs
// into a neighbouring caption.
#include "everymodule.h"
#include "programfolder.h"

#include "admin/adminforms.h"
#include "certificates/certificatesforms.h"
#include "core/batchwarning.h"
#include "core/browse.h"
#include "core/credits.h"
#include "core/delconfirm.h"
#include "core/dtrange.h"
#include "core/dupe.h"
#include "core/editval.h"
#include "core/frmabout.h"
#include "core/menufrm.h"
#include "core/monthfrm.h"
#include "core/monthselect.h"
#include "core/monthselect2.h"
#include "core/msgbadsql.h"
#include "core/newfrm.h"
#include "core/noaction.h"
#include "core/nodbfound.h"
#include "core/oldsbl.h"
#include "core/preview.h"
#include "core/pswfrm.h"
#include "core/pswhelp.h"
#include "core/qc.h"
#include "core/recinfo.h"
#include "core/settingsstore.h"
#include "core/sortpref.h"
#include "core/taskfrm.h"
#include "core/treewarning.h"
#include "core/updatenotice.h"
#include "core/useredit.h"
#include "core/usermgr.h"
#include "core/waitfrm.h"
#include "core/warn.h"
#include "data/dataforms.h"
#include "documents/camerafrm.h"
#include "documents/documentsforms.h"
#include "documents/editor.h"
#include "documents/headerfrm.h"
#include "documents/labelfrm.h"
#include "documents/notepadfrm.h"
#include "documents/picview.h"
#include "documents/postit.h"
#include "documents/printfrm.h"
#include "documents/query.h"
#include "documents/twocols.h"
#include "fees/feesforms.h"
#include "fire/fireforms.h"
#include "inspections/inspectionsforms.h"
#include "parcels/parcelsforms.h"
#include "permits/apermits.h"
#include "permits/permitsforms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "scheduler/schedulerforms.h"
#include "violations/violationsforms.h"
#include "zoning/zoningforms.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

namespace {

// Labels, group boxes and tab widgets are not inputs, nor is a bare frame. Text edits, lists and
// trees are QFrames too, so the last branch takes them back in by their QAbstractScrollArea base.
// A widget outside those families counts as an input, which includes buttons, line edits and plain
// QWidgets.
bool isInput(const QWidget *w) {
    return !qobject_cast<const QLabel *>(w) && !w->inherits("QGroupBox") &&
                   !w->inherits("QTabWidget") && !w->inherits("QFrame")
               ? true
               : w->inherits("QAbstractScrollArea");
}

// The part of a label its text takes, in its parent's coordinates (plain one-line or
// many-line text, aligned as the label aligns it); an empty rect for anything else.
QRect textExtent(const QLabel *label) {
    const QString text = label->text();
    // Pictures, wrapped text and rich text have no extent that plain font metrics can give. The
    // invalid rect returned for them is a signal: callers test isValid() before they measure.
    if (text.isEmpty() || !label->pixmap().isNull() || label->wordWrap() ||
        Qt::mightBeRichText(text))
        return {};
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    // The alignment flags make boundingRect place the text inside room as the label would, so a
    // right-aligned caption gets a rect at the right edge. Text wider than room gives a rect wider
    // than room, and cutTexts relies on that.
    const QRect needed = label->fontMetrics().boundingRect(room, int(label->alignment()), text);
    // The move by pos() puts the rect in the parent's coordinates, the only ones in which two
    // sibling labels can be compared.
    return needed.translated(label->pos());
}

// The inked parts of a label's text: a run of spaces left for another caption (a bold word set
// into the line) is not part of it.
QList<QRect> inkedParts(const QLabel *label) {
    const QRect whole = textExtent(label);
    // The offsets worked out below hold only for a single line that starts at the left edge. Text
    // with a line break or another alignment is therefore kept as one part, and text without an
    // extent gives an empty list.
    if (!whole.isValid() || label->text().contains(QLatin1Char('\n')) ||
        !(label->alignment() & Qt::AlignLeft))
        return whole.isValid() ? QList<QRect>{whole} : QList<QRect>{};
    QList<QRect> parts;
    const QFontMetrics fm = label->fontMetrics();
    // Words one space apart stay together, and two or more spaces start a new part. "Owner name
    // since" gives "Owner name" and "since", so a caption set into the gap between them is no
    // collision.
    static const QRegularExpression gap(QStringLiteral("\\S+(?: \\S+)*"));
    for (auto it = gap.globalMatch(label->text()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The advance is taken over all the text before the match, spaces included. For "No    of"
        // the second part thus starts after the width of "No" and four spaces.
        const int left = fm.horizontalAdvance(label->text().left(m.capturedStart()));
        parts << QRect(whole.left() + left, whole.top(), fm.horizontalAdvance(m.captured()),
                       whole.height());
    }
    return parts;
}

// Captions, tick boxes and buttons whose text does not fit their control.
QStringList cutTexts(QWidget *window) {
    // Each entry is the text with the object name in brackets, or "?" where the control has none.
    // An empty list means that everything fits.
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // isHidden() is true only for a widget that is hidden itself, not for one inside a hidden
        // parent. Captions on a tab page that is not in front are therefore still measured.
        if (w->isHidden() || w->width() <= 0) continue;
        const QString name = w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QRect needed = textExtent(label);
            const QRect room = label->contentsRect().translated(label->pos());
            // The slack of one pixel across and two down absorbs rounding in the font metrics. In
            // a label 100 wide, text of 101 passes and text of 102 is reported.
            if (needed.isValid() &&
                (needed.width() > room.width() + 1 || needed.height() > room.height() + 2))
                cut << QStringLiteral("\"%1\" (%2)").arg(label->text(), name);
            // textExtent gives nothing for wrapped text, so the check above passes it by. Here the
            // label itself tells how high the text becomes at its present width: a label 40 high
            // may need 42, but not 43.
            if (label->wordWrap() && !Qt::mightBeRichText(label->text()) &&
                label->heightForWidth(label->width()) > label->height() + 2)
                cut << QStringLiteral("\"%1\" (%2)").arg(label->text(), name);
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            // The size hint counts the tick mark and its spacing along with the text, so the whole
            // control is compared with its width. A box without text has nothing to cut.
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width() + 1)
                cut << QStringLiteral("\"%1\" (%2)").arg(b->text(), name);
        }
    }
    return cut;
}

// Captions over an input, and captions whose texts run into each other, among the children of
// each container.
QStringList overlaps(QWidget *window) {
    QStringList out;
    QList<QWidget *> containers{window};
    // findChildren leaves out the window itself, so it is put in first; without it, captions
    // placed directly on the window would go unchecked.
    containers << window->findChildren<QWidget *>();
    for (QWidget *parent : containers) {
        // A scroll area's message lies over the picture it stands for.
        if (qobject_cast<QAbstractScrollArea *>(parent)) continue;
        // Only direct children are compared with each other. Their geometry shares one coordinate
        // system, whereas a grandchild's position is relative to another parent.
        const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *c : children) {
            // Plain captions only; the named pictures and banners lie over the record on purpose.
            auto *label = qobject_cast<QLabel *>(c);
            // A named label is skipped here only as the first of a pair. It still takes part below
            // as the other label, so an unnamed caption running into it is reported.
            if (!label || c->isHidden() || !c->objectName().isEmpty()) continue;
            // A caption's text never reaches its top and bottom line.
            const QRect caption = c->geometry().adjusted(0, 1, 0, -1);
            const QList<QRect> text = inkedParts(label);
            for (QWidget *other : children) {
                if (other == c || other->isHidden()) continue;
                auto *otherLabel = qobject_cast<QLabel *>(other);
                // Against an input the caption's whole box counts, not just its text: an entry
                // field under the blank end of a wide caption is reported too. Between two
                // captions only the inked parts are compared.
                if (!otherLabel && isInput(other) && caption.intersects(other->geometry()))
                    out << label->text() + QStringLiteral(" / ") + other->objectName();
                if (!otherLabel) continue;
                // Both captions of a pair come round as the first one, so two unnamed captions
                // that collide appear twice, as "A / B" and as "B / A". Texts that merely touch do
                // not intersect.
                for (const QRect &mine : text)
                    for (const QRect &theirs : inkedParts(otherLabel))
                        if (mine.intersects(theirs))
                            out << label->text() + QStringLiteral(" / ") + otherLabel->text();
            }
        }
    }
    return out;
}

// One row of the window table: the name for failure messages, the way to open the window, and the
// number of message boxes to answer while it opens. A window that shows a box needs its count
// here, because the answers are set before it is opened.
struct Opener {
    const char *name;
    std::function<QWidget &()> open;
    int boxes = 0; // message boxes its opening shows, answered OK
};
// The lambda hides the window's type, so that unrelated classes fit in one array. Nothing is built
// until open is called.
template <class T> Opener opener(const char *name, int boxes = 0) {
    return {name, []() -> QWidget & { return ui::Forms::get<T>(); }, boxes};
}

} // namespace

class WindowLayout : public ProgramFolder {};

// Starts the program once, then takes the windows one at a time: open, show, measure, unload. The
// checks do not stop the loop, so one run reports the faults of all the windows.
TEST_F(WindowLayout, NoTextIsCutOrLiesOverAnotherControl) {
    // The answer and the login must be in place before Main, which runs the whole start-up before
    // it returns.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    answerLogin("CHIEF", "secret");
    Main(everyModuleForms());
    ASSERT_TRUE(ui::Forms::loaded<MenuFrm>());
    ui::TestHooks::reset();

    // Every window class the program builds.
    const Opener windows[] = {opener<APermits>("APermits"),
                              opener<treewarning>("treewarning"),
                              opener<browse>("browse"),
                              opener<TaskFrm>("TaskFrm"),
                              opener<waitfrm>("waitfrm"),
                              opener<pswhelp>("pswhelp"),
                              opener<UserMgr>("UserMgr"),
                              opener<batchwarning>("batchwarning"),
                              opener<oldSBL>("oldSBL"),
                              opener<warn>("warn"),
                              opener<UserEdit>("UserEdit"),
                              opener<qc>("qc"),
                              opener<MonthSelect>("MonthSelect"),
                              opener<PswFrm>("PswFrm"),
                              opener<NewFrm>("NewFrm"),
                              opener<dtrange>("dtrange"),
                              opener<frmAbout>("frmAbout"),
                              opener<editval>("editval"),
                              opener<credits>("credits"),
                              opener<MenuFrm>("MenuFrm"),
                              opener<msgbadSQL>("msgbadSQL"),
                              opener<recinfo>("recinfo"),
                              opener<noDbfound>("noDbfound"),
                              opener<updatenotice>("updatenotice"),
                              opener<MonthSelect2>("MonthSelect2"),
                              opener<Delconfirm>("Delconfirm"),
                              opener<monthfrm>("monthfrm"),
                              opener<sortpref>("sortpref"),
                              opener<dupe>("dupe"),
                              opener<noaction>("noaction"),
                              opener<Preview>("Preview"),
                              opener<TwoCols>("TwoCols"),
                              opener<camerafrm>("camerafrm"),
                              opener<Postit>("Postit"),
                              opener<PicView>("PicView"),
                              opener<LabelFrm>("LabelFrm", 1),
                              opener<NotepadFrm>("NotepadFrm"),
                              opener<query>("query"),
                              opener<HeaderFrm>("HeaderFrm"),
                              opener<Editor>("Editor"),
                              opener<PrintFrm>("PrintFrm")};
    for (const Opener &o : windows) {
        // The failure messages carry only caption texts; the trace adds the window they belong to.
        SCOPED_TRACE(o.name);
        QWidget *window = nullptr;
        for (int i = 0; i < o.boxes; ++i)
            ui::TestHooks::answerMsgBox(ui::vbOK);
        try {
            window = &o.open();
            window->show();
            // Pending show, resize and layout events have to run first, or the geometry measured
            // below could be the one from before the window was laid out.
            QCoreApplication::processEvents();
        } catch (const ProgramEnded &) {
            // Some windows may end the program while they open, which arrives here as an
            // exception. It fails that window alone, and the loop goes on to the next.
            ADD_FAILURE() << "opening it ends the program";
            continue;
        }
        const QStringList cut = cutTexts(window);
        EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(", ").toStdString();
        const QStringList over = overlaps(window);
        EXPECT_TRUE(over.isEmpty()) << "over: " << over.join(", ").toStdString();
        // The menu that start-up opened stays loaded for the windows after it; each of the others
        // is unloaded before the next one opens.
        if (window != ui::Forms::loaded<MenuFrm>()) ui::Forms::unload(window);
        // Deferred deletions are not carried out by a plain processEvents outside a running event
        // loop, so they are sent explicitly. Otherwise unloaded windows would pile up through the
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::TestHooks::reset();
    }
}
