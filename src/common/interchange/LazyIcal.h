/*
 * Sets an object of the same name in front of each libical function listed here, so that code in
 * the namespace calls libical by its usual names without a link-time reference to it. Every object
 * refers to the one LazyLibrary and carries two things: the function's type, taken from libical's
 * header, and its name as text, for finding it in the loaded library. A call first finds the
 * object here, and from there goes on to libical. The objects are inline, so all source files that
 * include the header share the same ones.
 */
#pragma once

// libical loaded when a calendar file is first written or read, not at the program's start.
// Included after <libical/ical.h> by the code of namespace Interchange: inside it each name
// below is found before libical's own declaration, so a call reads as a call to libical.
// A function used and not named here fails to link, as libical is not linked: add it below.
#include "base/LazyLibrary.h"

#include <libical/ical.h>

namespace Interchange {

// Has to stay above the functions: inline variables defined in the same order in every source file
// are initialised in that order, so this object exists before the others are given it. The library
// named here must have the same binary interface as the header included above. The types come from
// the header alone, and neither the compiler nor a lookup by name would notice a struct laid out
// differently.
inline const LazyLibrary Ical(QUORVIN_ICAL_SONAME);

// The pattern of all entries: decltype only reads the type of the global function and so needs no
// symbol at link time. The text must repeat the name exactly, as the compiler does not compare the
// two. Since the name is an object and not a function, argument-dependent lookup is off; a wrapper
// function of the same name would be ambiguous with libical's own, because the argument types are
// global. The entries are in alphabetical order. An added component belongs to its parent and is
// freed with it.
inline const LazyFunction<decltype(::icalcomponent_add_component)> icalcomponent_add_component(
    Ical, "icalcomponent_add_component");
inline const LazyFunction<decltype(::icalcomponent_add_property)> icalcomponent_add_property(
    Ical, "icalcomponent_add_property");
// The ending _r marks the variants whose string belongs to the caller, who has to free it; the
// ones without it hand out short-lived buffers of libical.
inline const LazyFunction<decltype(::icalcomponent_as_ical_string_r)> icalcomponent_as_ical_string_r(
    Ical, "icalcomponent_as_ical_string_r");
inline const LazyFunction<decltype(::icalcomponent_count_properties)> icalcomponent_count_properties(
    Ical, "icalcomponent_count_properties");
inline const LazyFunction<decltype(::icalcomponent_free)> icalcomponent_free(Ical, "icalcomponent_free");
// Falls back on DTSTART plus DURATION when there is no DTEND, so a time from here does not prove
// that the file has a DTEND.
inline const LazyFunction<decltype(::icalcomponent_get_dtend)> icalcomponent_get_dtend(Ical, "icalcomponent_get_dtend");
inline const LazyFunction<decltype(::icalcomponent_get_dtstart)> icalcomponent_get_dtstart(Ical,
                                                                                           "icalcomponent_get_dtstart");
// The position of a walk is kept in the component itself, not with the caller. Two nested walks
// over the children of one component would therefore disturb each other, and so would two over its
// properties with the pair below.
inline const LazyFunction<decltype(::icalcomponent_get_first_component)> icalcomponent_get_first_component(
    Ical, "icalcomponent_get_first_component");
inline const LazyFunction<decltype(::icalcomponent_get_first_property)> icalcomponent_get_first_property(
    Ical, "icalcomponent_get_first_property");
inline const LazyFunction<decltype(::icalcomponent_get_next_component)> icalcomponent_get_next_component(
    Ical, "icalcomponent_get_next_component");
inline const LazyFunction<decltype(::icalcomponent_get_next_property)> icalcomponent_get_next_property(
    Ical, "icalcomponent_get_next_property");
// Looks a zone up by its TZID among the VTIMEZONEs of the component. The zone belongs to that
// component, so times that refer to it must not be used after the component is freed.
inline const LazyFunction<decltype(::icalcomponent_get_timezone)> icalcomponent_get_timezone(
    Ical, "icalcomponent_get_timezone");
inline const LazyFunction<decltype(::icalcomponent_get_uid)> icalcomponent_get_uid(Ical, "icalcomponent_get_uid");
inline const LazyFunction<decltype(::icalcomponent_isa)> icalcomponent_isa(Ical, "icalcomponent_isa");
inline const LazyFunction<decltype(::icalcomponent_new)> icalcomponent_new(Ical, "icalcomponent_new");
inline const LazyFunction<decltype(::icalcomponent_new_clone)> icalcomponent_new_clone(Ical, "icalcomponent_new_clone");
inline const LazyFunction<decltype(::icalcomponent_new_valarm)> icalcomponent_new_valarm(Ical,
                                                                                         "icalcomponent_new_valarm");
// Only detaches: the component removed belongs to the caller again, who frees it or adds it
// elsewhere. The same goes for a removed property.
inline const LazyFunction<decltype(::icalcomponent_remove_component)> icalcomponent_remove_component(
    Ical, "icalcomponent_remove_component");
inline const LazyFunction<decltype(::icalcomponent_remove_property)> icalcomponent_remove_property(
    Ical, "icalcomponent_remove_property");
inline const LazyFunction<decltype(::icalcomponent_set_uid)> icalcomponent_set_uid(Ical, "icalcomponent_set_uid");
// Takes seconds, and a negative number sets the duration's sign: -900 becomes 15 minutes with
// is_neg set, which in an alarm's trigger means 15 minutes before.
inline const LazyFunction<decltype(::icaldurationtype_from_int)> icaldurationtype_from_int(Ical,
                                                                                           "icaldurationtype_from_int");
// The setting is one for the whole process and lives in the library. When it is on, an error
// inside libical aborts the program instead of being returned.
inline const LazyFunction<decltype(::icalerror_set_errors_are_fatal)> icalerror_set_errors_are_fatal(
    Ical, "icalerror_set_errors_are_fatal");
// The TZID parameter of a property such as DTSTART, not to be mixed up with icalproperty_get_tzid,
// which reads the TZID property that names a VTIMEZONE.
inline const LazyFunction<decltype(::icalparameter_get_tzid)> icalparameter_get_tzid(Ical, "icalparameter_get_tzid");
inline const LazyFunction<decltype(::icalparameter_new_clone)> icalparameter_new_clone(Ical, "icalparameter_new_clone");
inline const LazyFunction<decltype(::icalparameter_new_tzid)> icalparameter_new_tzid(Ical, "icalparameter_new_tzid");
inline const LazyFunction<decltype(::icalparameter_new_value)> icalparameter_new_value(Ical, "icalparameter_new_value");
// The tree returned belongs to the caller and is released with icalcomponent_free. Parts that
// libical cannot parse do not make it fail: they turn up in the tree as X-LIC-ERROR properties,
// whose text icalproperty_get_xlicerror gives.
inline const LazyFunction<decltype(::icalparser_parse_string)> icalparser_parse_string(Ical, "icalparser_parse_string");
inline const LazyFunction<decltype(::icalproperty_add_parameter)> icalproperty_add_parameter(
    Ical, "icalproperty_add_parameter");
inline const LazyFunction<decltype(::icalproperty_as_ical_string_r)> icalproperty_as_ical_string_r(
    Ical, "icalproperty_as_ical_string_r");
inline const LazyFunction<decltype(::icalproperty_free)> icalproperty_free(Ical, "icalproperty_free");
inline const LazyFunction<decltype(::icalproperty_get_action)> icalproperty_get_action(Ical, "icalproperty_get_action");
inline const LazyFunction<decltype(::icalproperty_get_categories)> icalproperty_get_categories(
    Ical, "icalproperty_get_categories");
inline const LazyFunction<decltype(::icalproperty_get_description)> icalproperty_get_description(
    Ical, "icalproperty_get_description");
inline const LazyFunction<decltype(::icalproperty_get_dtstart)> icalproperty_get_dtstart(Ical,
                                                                                         "icalproperty_get_dtstart");
inline const LazyFunction<decltype(::icalproperty_get_due)> icalproperty_get_due(Ical, "icalproperty_get_due");
inline const LazyFunction<decltype(::icalproperty_get_exdate)> icalproperty_get_exdate(Ical, "icalproperty_get_exdate");
inline const LazyFunction<decltype(::icalproperty_get_first_parameter)> icalproperty_get_first_parameter(
    Ical, "icalproperty_get_first_parameter");
inline const LazyFunction<decltype(::icalproperty_get_percentcomplete)> icalproperty_get_percentcomplete(
    Ical, "icalproperty_get_percentcomplete");
inline const LazyFunction<decltype(::icalproperty_get_priority)> icalproperty_get_priority(Ical,
                                                                                           "icalproperty_get_priority");
// Has no _r, so the name is in a temporary buffer that later calls reuse; copy it if it has to
// last.
inline const LazyFunction<decltype(::icalproperty_get_property_name)> icalproperty_get_property_name(
    Ical, "icalproperty_get_property_name");
// Gives a time or a period, as RDATE allows both; the one not used is null, so test before
// reading.
inline const LazyFunction<decltype(::icalproperty_get_rdate)> icalproperty_get_rdate(Ical, "icalproperty_get_rdate");
inline const LazyFunction<decltype(::icalproperty_get_recurrenceid)> icalproperty_get_recurrenceid(
    Ical, "icalproperty_get_recurrenceid");
inline const LazyFunction<decltype(::icalproperty_get_rrule)> icalproperty_get_rrule(Ical, "icalproperty_get_rrule");
inline const LazyFunction<decltype(::icalproperty_get_status)> icalproperty_get_status(Ical, "icalproperty_get_status");
inline const LazyFunction<decltype(::icalproperty_get_summary)> icalproperty_get_summary(Ical,
                                                                                         "icalproperty_get_summary");
inline const LazyFunction<decltype(::icalproperty_get_trigger)> icalproperty_get_trigger(Ical,
                                                                                         "icalproperty_get_trigger");
inline const LazyFunction<decltype(::icalproperty_get_tzid)> icalproperty_get_tzid(Ical, "icalproperty_get_tzid");
// The value still belongs to the property and must not be freed on its own.
inline const LazyFunction<decltype(::icalproperty_get_value)> icalproperty_get_value(Ical, "icalproperty_get_value");
inline const LazyFunction<decltype(::icalproperty_get_value_as_string_r)> icalproperty_get_value_as_string_r(
    Ical, "icalproperty_get_value_as_string_r");
inline const LazyFunction<decltype(::icalproperty_get_x)> icalproperty_get_x(Ical, "icalproperty_get_x");
inline const LazyFunction<decltype(::icalproperty_get_x_name)> icalproperty_get_x_name(Ical, "icalproperty_get_x_name");
inline const LazyFunction<decltype(::icalproperty_get_xlicerror)> icalproperty_get_xlicerror(
    Ical, "icalproperty_get_xlicerror");
inline const LazyFunction<decltype(::icalproperty_isa)> icalproperty_isa(Ical, "icalproperty_isa");
// A property made by one of the icalproperty_new functions belongs to the caller until it is added
// to a component; one that is never added has to go to icalproperty_free.
inline const LazyFunction<decltype(::icalproperty_new_action)> icalproperty_new_action(Ical, "icalproperty_new_action");
inline const LazyFunction<decltype(::icalproperty_new_description)> icalproperty_new_description(
    Ical, "icalproperty_new_description");
inline const LazyFunction<decltype(::icalproperty_new_dtend)> icalproperty_new_dtend(Ical, "icalproperty_new_dtend");
inline const LazyFunction<decltype(::icalproperty_new_dtstamp)> icalproperty_new_dtstamp(Ical,
                                                                                         "icalproperty_new_dtstamp");
inline const LazyFunction<decltype(::icalproperty_new_dtstart)> icalproperty_new_dtstart(Ical,
                                                                                         "icalproperty_new_dtstart");
inline const LazyFunction<decltype(::icalproperty_new_due)> icalproperty_new_due(Ical, "icalproperty_new_due");
inline const LazyFunction<decltype(::icalproperty_new_exdate)> icalproperty_new_exdate(Ical, "icalproperty_new_exdate");
inline const LazyFunction<decltype(::icalproperty_new_from_string)> icalproperty_new_from_string(
    Ical, "icalproperty_new_from_string");
inline const LazyFunction<decltype(::icalproperty_new_percentcomplete)> icalproperty_new_percentcomplete(
    Ical, "icalproperty_new_percentcomplete");
inline const LazyFunction<decltype(::icalproperty_new_priority)> icalproperty_new_priority(Ical,
                                                                                           "icalproperty_new_priority");
inline const LazyFunction<decltype(::icalproperty_new_recurrenceid)> icalproperty_new_recurrenceid(
    Ical, "icalproperty_new_recurrenceid");
inline const LazyFunction<decltype(::icalproperty_new_rrule)> icalproperty_new_rrule(Ical, "icalproperty_new_rrule");
inline const LazyFunction<decltype(::icalproperty_new_status)> icalproperty_new_status(Ical, "icalproperty_new_status");
inline const LazyFunction<decltype(::icalproperty_new_summary)> icalproperty_new_summary(Ical,
                                                                                         "icalproperty_new_summary");
inline const LazyFunction<decltype(::icalproperty_new_transp)> icalproperty_new_transp(Ical, "icalproperty_new_transp");
inline const LazyFunction<decltype(::icalproperty_new_trigger)> icalproperty_new_trigger(Ical,
                                                                                         "icalproperty_new_trigger");
inline const LazyFunction<decltype(::icalproperty_new_uid)> icalproperty_new_uid(Ical, "icalproperty_new_uid");
// Takes only the value; the X- name is set separately with icalproperty_set_x_name.
inline const LazyFunction<decltype(::icalproperty_new_x)> icalproperty_new_x(Ical, "icalproperty_new_x");
inline const LazyFunction<decltype(::icalproperty_set_tzid)> icalproperty_set_tzid(Ical, "icalproperty_set_tzid");
inline const LazyFunction<decltype(::icalproperty_set_x_name)> icalproperty_set_x_name(Ical, "icalproperty_set_x_name");
inline const LazyFunction<decltype(::icalrecur_iterator_free)> icalrecur_iterator_free(Ical, "icalrecur_iterator_free");
inline const LazyFunction<decltype(::icalrecur_iterator_new)> icalrecur_iterator_new(Ical, "icalrecur_iterator_new");
// Returns a null time when the rule is used up, to be tested with icaltime_is_null_time. A rule
// without COUNT or UNTIL may not get there, so the loop needs a bound of its own, such as
// MostOccurrences.
inline const LazyFunction<decltype(::icalrecur_iterator_next)> icalrecur_iterator_next(Ical, "icalrecur_iterator_next");
// Lets a walk begin late in a long series without stepping through what lies before. It cannot be
// used on a rule with COUNT, where the earlier occurrences have to be counted.
inline const LazyFunction<decltype(::icalrecur_iterator_set_start)> icalrecur_iterator_set_start(
    Ical, "icalrecur_iterator_set_start");
// Needed before the fields of a rule are filled in: unused places in its BY lists are marked by a
// value other than zero, so a zeroed struct is not an empty rule.
inline const LazyFunction<decltype(::icalrecurrencetype_clear)> icalrecurrencetype_clear(Ical,
                                                                                         "icalrecurrencetype_clear");
inline const LazyFunction<decltype(::icaltime_compare)> icaltime_compare(Ical, "icaltime_compare");
inline const LazyFunction<decltype(::icaltime_current_time_with_zone)> icaltime_current_time_with_zone(
    Ical, "icaltime_current_time_with_zone");
inline const LazyFunction<decltype(::icaltime_from_timet_with_zone)> icaltime_from_timet_with_zone(
    Ical, "icaltime_from_timet_with_zone");
inline const LazyFunction<decltype(::icaltime_is_null_time)> icaltime_is_null_time(Ical, "icaltime_is_null_time");
inline const LazyFunction<decltype(::icaltime_is_utc)> icaltime_is_utc(Ical, "icaltime_is_utc");
// Differs from icaltime_null_time in being marked as a date; icaltime_is_null_time is true for
// both.
inline const LazyFunction<decltype(::icaltime_null_date)> icaltime_null_date(Ical, "icaltime_null_date");
inline const LazyFunction<decltype(::icaltime_null_time)> icaltime_null_time(Ical, "icaltime_null_time");
// Changes the zone and leaves the clock time alone: 09:00 stays 09:00 and so becomes another
// instant. It does not convert.
inline const LazyFunction<decltype(::icaltime_set_timezone)> icaltime_set_timezone(Ical, "icaltime_set_timezone");
// For zones made with icaltimezone_new. The built-in zones and the UTC zone are shared inside
// libical and are not the caller's to free.
inline const LazyFunction<decltype(::icaltimezone_free)> icaltimezone_free(Ical, "icaltimezone_free");
inline const LazyFunction<decltype(::icaltimezone_get_builtin_timezone)> icaltimezone_get_builtin_timezone(
    Ical, "icaltimezone_get_builtin_timezone");
// Expects a TZID as libical itself writes it, with its own prefix, while
// icaltimezone_get_builtin_timezone takes a plain location such as Europe/Berlin.
inline const LazyFunction<decltype(::icaltimezone_get_builtin_timezone_from_tzid)>
    icaltimezone_get_builtin_timezone_from_tzid(Ical, "icaltimezone_get_builtin_timezone_from_tzid");
inline const LazyFunction<decltype(::icaltimezone_get_component)> icaltimezone_get_component(
    Ical, "icaltimezone_get_component");
// Gives seconds east of UTC. Starting from UTC makes the answer unique, whereas a local time in
// the hour repeated in autumn would have two offsets.
inline const LazyFunction<decltype(::icaltimezone_get_utc_offset_of_utc_time)> icaltimezone_get_utc_offset_of_utc_time(
    Ical, "icaltimezone_get_utc_offset_of_utc_time");
inline const LazyFunction<decltype(::icaltimezone_get_utc_timezone)> icaltimezone_get_utc_timezone(
    Ical, "icaltimezone_get_utc_timezone");
inline const LazyFunction<decltype(::icaltimezone_new)> icaltimezone_new(Ical, "icaltimezone_new");
// Once this succeeds the VTIMEZONE belongs to the zone, so it must not be freed separately or
// still hang in another tree.
inline const LazyFunction<decltype(::icaltimezone_set_component)> icaltimezone_set_component(
    Ical, "icaltimezone_set_component");
// A value holds one kind of data, which icalvalue_isa tells; ask it first, as a getter for a
// different kind gives nothing meaningful.
inline const LazyFunction<decltype(::icalvalue_get_datetime)> icalvalue_get_datetime(Ical, "icalvalue_get_datetime");
inline const LazyFunction<decltype(::icalvalue_get_datetimedate)> icalvalue_get_datetimedate(
    Ical, "icalvalue_get_datetimedate");
inline const LazyFunction<decltype(::icalvalue_get_datetimeperiod)> icalvalue_get_datetimeperiod(
    Ical, "icalvalue_get_datetimeperiod");
inline const LazyFunction<decltype(::icalvalue_get_period)> icalvalue_get_period(Ical, "icalvalue_get_period");
inline const LazyFunction<decltype(::icalvalue_get_recur)> icalvalue_get_recur(Ical, "icalvalue_get_recur");
// A trigger is either a fixed time or a duration relative to the entry; a null time means that the
// duration counts.
inline const LazyFunction<decltype(::icalvalue_get_trigger)> icalvalue_get_trigger(Ical, "icalvalue_get_trigger");
inline const LazyFunction<decltype(::icalvalue_isa)> icalvalue_isa(Ical, "icalvalue_isa");

}  // namespace Interchange
