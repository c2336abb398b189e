/*
 * Keeps a map from atoms to names: learn fills it, unknown and find consult it, and trim cuts it
 * back.
 */
#include "platform/x11/x11atomnames.h"

#include <set>

QList<xcb_atom_t> X11AtomNames::unknown(const QList<xcb_atom_t>& atoms) const
{
    QList<xcb_atom_t> result;
    std::set<xcb_atom_t> seen;
    for (const xcb_atom_t atom : atoms) {
        // The set drops repeats while the list keeps the order of first sight: 5, 0, 7, 5 with 7
        // known gives 5 alone.
        if (atom != XCB_ATOM_NONE && !m_names.count(atom) && seen.insert(atom).second)
            result.append(atom);
    }
    return result;
}

void X11AtomNames::learn(xcb_atom_t atom, const QString& name)
{
    m_names[atom] = name;
}

const QString* X11AtomNames::find(xcb_atom_t atom) const
{
    const auto found = m_names.find(atom);
    // The pointer aims into the map, and trim rebuilds the map from copies, so it must not be held
    // across a trim.
    return found == m_names.end() ? nullptr : &found->second;
}

void X11AtomNames::trim(const QList<xcb_atom_t>& inUse)
{
    if (size() <= kKept)
        return;
    std::map<xcb_atom_t, QString> kept;
    for (const xcb_atom_t atom : inUse) {
        if (const auto found = m_names.find(atom); found != m_names.end())
            kept.insert(*found);
    }
    m_names = std::move(kept);
}
