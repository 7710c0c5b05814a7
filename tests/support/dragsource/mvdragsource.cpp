// A small window that a file can be dragged from, as from a file manager:
// the live tests press the pointer on it, move it onto a window of the
// program and let go, and GTK plays the X drag-and-drop protocol (XDND)
// with the program, offering the file as a text/uri-list.
//
//     mvdragsource FILE
//
// The window is titled "mvdragsource" and fills with grey; it exits once
// the drag has ended, 0 when the drop was taken, else 1. On its standard
// output it says, a line each, when the drag has begun ("began") and when
// a window under the pointer has said it would take the drop ("accepted"),
// so that a hand can wait for each before its next move.
#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

struct mvdrag {
    std::string uri;
    int status = 1;
};

void GiveUri(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer user) {
    const auto* drag = static_cast<mvdrag*>(user);
    gchar* uris[] = {const_cast<gchar*>(drag->uri.c_str()), nullptr};
    gtk_selection_data_set_uris(data, uris);
}

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The target answers each position with the action it would take.
void ActionChanged(GdkDragContext*, GdkDragAction action, gpointer) {
    if (action != 0) {
        Say("accepted");
    }
}

void Began(GtkWidget*, GdkDragContext* context, gpointer) {
    g_signal_connect(context, "action-changed", G_CALLBACK(ActionChanged), nullptr);
    Say("began");
}

// GTK tells whether the target took the drop before the drag ends.
gboolean Failed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer) {
    return TRUE; // no animation of the icon flying back
}

void Ended(GtkWidget*, GdkDragContext* context, gpointer user) {
    auto* drag = static_cast<mvdrag*>(user);
    drag->status = gdk_drag_drop_succeeded(context) ? 0 : 1;
    gtk_main_quit();
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 2) {
        g_printerr("usage: mvdragsource FILE\n");
        return 2;
    }
    GFile* file = g_file_new_for_commandline_arg(argv[1]);
    gchar* uri = g_file_get_uri(file);
    g_object_unref(file);
    mvdrag drag{uri};
    g_free(uri);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "mvdragsource");
    gtk_window_set_default_size(GTK_WINDOW(window), 120, 80);
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), box);
    GtkTargetEntry uris = {const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, &uris, 1, GDK_ACTION_COPY);
    g_signal_connect(box, "drag-begin", G_CALLBACK(Began), nullptr);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(GiveUri), &drag);
    g_signal_connect(box, "drag-failed", G_CALLBACK(Failed), &drag);
    g_signal_connect(box, "drag-end", G_CALLBACK(Ended), &drag);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    // GTK keeps its caches to the end; the leak checker of a sanitized
    // build has nothing to say about this helper.
    _exit(drag.status);
}
