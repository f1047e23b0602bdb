#pragma once

#include "common/ModCommon.h"

#include <QObject>

#include <type_traits>

// Connects a control's signal to a handler of its form. An Error that the handler lets out
// is shown in the usual warning instead of crossing Qt's event loop, which cannot unwind it.
// The handler may be one the form inherits from a non-QObject interface (a rule of common).
// A queued handler runs once the signal's own event has been handled.
template <typename Sender, typename Signal, typename Form, typename Owner, typename Result>
QMetaObject::Connection Wire(ModCommon& common, Sender* sender, Signal signal, Form* form, Result (Owner::*handler)(),
                             Qt::ConnectionType type = Qt::AutoConnection) {
    static_assert(std::is_base_of_v<Owner, Form>, "the handler must be the form's own");
    return QObject::connect(
        sender, signal, form, [&common, form, handler] { common.Trapped([form, handler] { (form->*handler)(); }); },
        type);
}
