#include "orvane/platform/shared_types.hpp"

#include <gio/gio.h>
#include <libsecret/secret.h>

#include <initializer_list>

namespace orvane::platform {

void register_shared_types() {
    // Taking each class once runs its class set-up too, which names the
    // types it needs in turn; releasing it keeps the class, as GLib does.
    for (GType type : {G_TYPE_DBUS_CONNECTION, G_TYPE_DBUS_PROXY, G_TYPE_DBUS_MESSAGE, G_TYPE_DBUS_METHOD_INVOCATION,
                       G_TYPE_DBUS_AUTH_OBSERVER, G_TYPE_TASK, G_TYPE_CANCELLABLE, G_TYPE_SOCKET_CLIENT,
                       G_TYPE_SOCKET_CONNECTION, G_TYPE_CREDENTIALS, SECRET_TYPE_SERVICE,
                       SECRET_TYPE_COLLECTION, SECRET_TYPE_ITEM, SECRET_TYPE_PROMPT})
        g_type_class_unref(g_type_class_ref(type));
    for (GType type : {G_TYPE_INITABLE, G_TYPE_ASYNC_INITABLE, G_TYPE_DBUS_INTERFACE, SECRET_TYPE_RETRIEVABLE,
                       SECRET_TYPE_VALUE})
        g_type_ensure(type);
}

}  // namespace orvane::platform
