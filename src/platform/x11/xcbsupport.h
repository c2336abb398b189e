#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The small pieces of the X protocol that several of Lumbrel's X11 parts need.
namespace XcbSupport {

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};

/// A reply (or error, or list) that xcb allocated for the caller, freed when it goes.
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

/// Qt's own connection to the X display; null off X11 and on the offscreen platform, which answers
/// for X11 too, without a connection.
xcb_connection_t* qtConnection();

/// The atom called `name`, created if the server has none yet; XCB_ATOM_NONE when it does not answer.
xcb_atom_t atom(xcb_connection_t* c, const char* name);

/// The root window of the connection's first screen.
xcb_window_t firstRoot(xcb_connection_t* c);

/// The owner of the drag selection (XdndSelection): the source window of the drag in progress, whose
/// properties carry the X Direct Save exchange; XCB_WINDOW_NONE when nobody drags.
xcb_window_t dragSource(xcb_connection_t* c);

} // namespace XcbSupport
