#pragma once

#include <QList>
#include <QString>

#include <xcb/xproto.h>

#include <map>

// The names of the atoms that lists of types hold, so each is asked of the server once. An atom
// lives as long as the server, so a name once learnt stays true; but an owner may offer fresh atoms
// at every copy, so past kKept names only those of the list in hand are kept.
class X11AtomNames final
{
public:
    static constexpr qsizetype kKept = 1024;

    /// The atoms of `atoms` whose names are not known, each once, without None.
    QList<xcb_atom_t> unknown(const QList<xcb_atom_t>& atoms) const;
    void learn(xcb_atom_t atom, const QString& name);
    /// The name of `atom`, or null when it is not known.
    const QString* find(xcb_atom_t atom) const;
    /// Past kKept, forgets every name but those of `inUse`.
    void trim(const QList<xcb_atom_t>& inUse);
    qsizetype size() const { return qsizetype(m_names.size()); }

private:
    std::map<xcb_atom_t, QString> m_names;
};
