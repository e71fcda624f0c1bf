#pragma once
// Screen states as data: each row names one control of a record window and says, per state,
// what entering that state does to it. A window keeps one table for its main commands and one
// per sub-record tab, and a state procedure applies one column; tests read the same rows.
// Several rows may name one control (enabled, caption and default flag are separate rows).
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

class QWidget;

namespace records {

enum class Act : std::uint8_t {
    Keep,           // the state leaves the control as it was
    On,             // enabled
    Off,            // disabled
    OnUnlessUser,   // enabled unless the user holds the read-only rights
    OnWhenListed,   // enabled when the tab lists entries, unless the user is read-only
    OnWhenLookup,   // enabled while the window shows one record's rows (gLookupKey set), unless
                    // the user is read-only
    ShowWhenLookup, // visible while the window shows one record's rows, hidden otherwise
    Show,           // visible
    Hide,           // hidden
    Caption,        // caption (button) or text (label) := the cell's text
    Default,        // the window's default button
    NotDefault,     // no longer the default button
};

struct Cell {
    Act act = Act::Keep;
    const char *text = nullptr;
};
inline constexpr Cell keep{Act::Keep}, on{Act::On}, off{Act::Off}, onUnlessUser{Act::OnUnlessUser},
    onWhenListed{Act::OnWhenListed}, onWhenLookup{Act::OnWhenLookup},
    showWhenLookup{Act::ShowWhenLookup}, shown{Act::Show}, hidden{Act::Hide},
    isDefault{Act::Default}, notDefault{Act::NotDefault};
constexpr Cell caption(const char *text) {
    return Cell{Act::Caption, text};
}

template <std::size_t N> struct StateRow {
    const char *control; // the control's object name (a menu by its own name)
    std::array<Cell, N> cells;
};

// Rows for controls that every state treats alike: one row each, with the same cells. A table
// is its single rows and such groups joined; only rows naming one control keep their order.
template <std::size_t N, std::size_t K>
constexpr std::array<StateRow<N>, K> rowsFor(const char *const (&controls)[K],
                                             const std::array<Cell, N> &cells) {
    std::array<StateRow<N>, K> rows{};
    for (std::size_t i = 0; i < K; ++i)
        rows[i] = StateRow<N>{controls[i], cells};
    return rows;
}

template <std::size_t N, std::size_t... K>
constexpr std::array<StateRow<N>, (K + ...)> joinRows(const std::array<StateRow<N>, K> &...parts) {
    std::array<StateRow<N>, (K + ...)> rows{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), rows.begin() + at), at += K), ...);
    return rows;
}

// The entry commands of a five-state table whose columns are browse empty, browse with rows,
// new, edit and locate: New, the Locate button's caption and default flag, Add, Edit, Save,
// Cancel, the "enter data" line and the File menu. Whether Locate is enabled differs by window
// and is the window's own row.
inline constexpr std::array<StateRow<5>, 9> kEntryRows{{
    {"INew", {onUnlessUser, onUnlessUser, off, off, off}},
    {"ILocate", {caption("&Locate"), caption("&Locate"), keep, keep, caption("Find")}},
    {"ILocate", {notDefault, notDefault, keep, keep, isDefault}},
    {"IAdd", {off, off, on, off, off}},
    {"IEdit", {off, onUnlessUser, off, off, off}},
    {"ISave", {off, off, off, on, off}},
    {"ICancel", {off, off, on, on, on}},
    {"Label40", {keep, keep, caption("enter data"), keep, caption("enter data")}},
    {"File", {on, on, off, off, off}},
}};

// What a cell means for a user: rights, the tab's entry count and whether the window shows one
// record's rows (a lookup key handed over) decide the conditional ones.
struct StateContext {
    bool userOnly = false;
    double listed = 0;
    bool lookup = false;
};

// Applies one cell to a control found by object name among the window's children (a QMenu is
// switched through its menu action). Answers false when the window has no such control.
bool applyCell(QWidget &window, const char *control, const Cell &cell, const StateContext &ctx);

// Applies one column of a table; returns the names of controls the window lacks.
template <std::size_t N>
QStringList applyState(QWidget &window, std::span<const StateRow<N>> rows, std::size_t column,
                       const StateContext &ctx) {
    QStringList missing;
    for (const StateRow<N> &row : rows)
        if (!applyCell(window, row.control, row.cells[column], ctx))
            missing << QString::fromLatin1(row.control);
    return missing;
}

// The enabled flag a cell leaves (nullopt-like -1 when the cell does not set it).
int enabledAfter(const Cell &cell, const StateContext &ctx);

} // namespace records
