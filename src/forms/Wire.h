#pragma once

#include "common/ModCommon.h"

#include <QObject>

// Connects a control's signal to a handler of its form. An Error that the handler lets out
// is shown in the usual warning instead of crossing Qt's event loop, which cannot unwind it.
template <typename Sender, typename Signal, typename Form, typename Result>
QMetaObject::Connection Wire(ModCommon& common, Sender* sender, Signal signal, Form* form, Result (Form::*handler)()) {
    return QObject::connect(sender, signal, form, [&common, form, handler] {
        common.Trapped([form, handler] { (form->*handler)(); });
    });
}
