// Holds Ctrl+Alt+Space on the root window, as another program would, for the end-to-end tests.
// Prints "grabbed" once it holds the combination (or "refused" and exits 1), then waits until killed.
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(symbols, XK_space);
    if (!keycodes || *keycodes == XCB_NO_SYMBOL) {
        std::fprintf(stderr, "no key makes a space\n");
        return 2;
    }
    const auto modifiers = uint16_t(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_grab_key_checked(c, 1, root, modifiers, keycodes[0], XCB_GRAB_MODE_ASYNC,
                                                  XCB_GRAB_MODE_ASYNC));
    std::free(keycodes);
    if (error) {
        std::printf("refused\n");
        return 1;
    }
    std::printf("grabbed\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c))
        std::free(event);
    xcb_key_symbols_free(symbols);
    xcb_disconnect(c);
    return 0;
}
