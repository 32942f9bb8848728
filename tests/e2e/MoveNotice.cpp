// MoveNotice WINDOW: tells an X window where it is on the screen, as a window manager does after
// moving the frame around it (ICCCM 4.1.5: a synthetic ConfigureNotify in root coordinates).
// The Wayland test's compositor moves its X windows' frames without this notice, which leaves a
// program with an out-of-date idea of where its window lies; the test sends it on its behalf.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MoveNotice WINDOW-ID\n");
    return 2;
  }
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "MoveNotice: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr),
      &std::free);
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  if (!place || !size) {
    std::fprintf(stderr, "MoveNotice: no window %s\n", argv[1]);
    xcb_disconnect(connection);
    return 1;
  }
  xcb_configure_notify_event_t notice{};
  notice.response_type = XCB_CONFIGURE_NOTIFY;
  notice.event = window;
  notice.window = window;
  notice.x = place->dst_x;
  notice.y = place->dst_y;
  notice.width = size->width;
  notice.height = size->height;
  notice.border_width = size->border_width;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notice));
  xcb_flush(connection);
  xcb_disconnect(connection);
  return 0;
}
