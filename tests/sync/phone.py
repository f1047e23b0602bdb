#!/usr/bin/python3
# The second client of the sync tests, as a phone would be: python3-caldav on the calendar,
# plain WebDAV on the address book. Reads a JSON list of operations on stdin, prints a JSON
# list of results.
import datetime
import json
import sys
import urllib.parse

import caldav
import icalendar
import vobject


def main():
    url, user, password = sys.argv[1:4]
    client = caldav.DAVClient(url=url, username=user or None, password=password or None)
    results = []
    for op in json.load(sys.stdin):
        results.append(run(client, op))
    json.dump(results, sys.stdout)


def calendar(client, op):
    return caldav.Calendar(client=client, url=op["collection"])


def utc(prop):
    """A date or date and time as iCalendar text; a time with a zone in UTC."""
    if prop is None:
        return ""
    value = prop.dt
    if isinstance(value, datetime.datetime) and value.tzinfo is not None:
        return value.astimezone(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    return prop.to_ical().decode()


def exdates(component):
    value = component.get("exdate")
    if value is None:
        return 0
    if not isinstance(value, list):
        value = [value]
    return sum(len(v.dts) for v in value)


def run(client, op):
    what = op["op"]
    if what == "mkcalendar":
        body = ('<?xml version="1.0" encoding="utf-8"?><C:mkcalendar xmlns:D="DAV:" '
                'xmlns:C="urn:ietf:params:xml:ns:caldav"><D:set><D:prop><D:displayname>%s</D:displayname>'
                '</D:prop></D:set></C:mkcalendar>' % op.get("name", "Calendar"))
        return client.request(op["collection"], "MKCALENDAR", body, {"Content-Type": "application/xml"}).status
    if what == "mkaddressbook":
        body = ('<?xml version="1.0" encoding="utf-8"?><D:mkcol xmlns:D="DAV:" '
                'xmlns:C="urn:ietf:params:xml:ns:carddav"><D:set><D:prop><D:resourcetype><D:collection/>'
                '<C:addressbook/></D:resourcetype><D:displayname>%s</D:displayname></D:prop></D:set></D:mkcol>'
                % op.get("name", "Contacts"))
        r = client.request(op["collection"], "MKCOL", body, {"Content-Type": "application/xml"})
        return r.status
    if what == "put":  # raw text of one calendar object or vCard at collection + name
        r = client.request(op["collection"] + op["name"], "PUT", op["text"].encode("utf-8")
                           if isinstance(op["text"], str) else op["text"],
                           {"Content-Type": op.get("type", "text/calendar; charset=utf-8")})
        return r.status
    if what == "putbytes":  # latin-1 code points as bytes, for text that is no UTF-8
        import requests
        auth = (client.username, client.password) if client.username else None
        r = requests.put(op["collection"] + op["name"], data=op["text"].encode("latin-1"), auth=auth,
                         headers={"Content-Type": op.get("type", "text/calendar")})
        return r.status_code
    if what == "commit":  # latin-1 code points as bytes straight into a Xandikos collection's git store
        from dulwich import porcelain
        with open(op["folder"] + "/" + op["name"], "wb") as f:
            f.write(op["text"].encode("latin-1"))
        porcelain.add(op["folder"], [op["folder"] + "/" + op["name"]])
        porcelain.commit(op["folder"], message=b"outside the server", author=b"t <t@t>", committer=b"t <t@t>")
        return True
    if what == "event":
        cal = icalendar.Calendar()
        cal.add("prodid", "-//phone//EN")
        cal.add("version", "2.0")
        ev = icalendar.Event()
        ev.add("uid", op["uid"])
        ev.add("summary", op["summary"])
        ev.add("dtstamp", icalendar.vDatetime.from_ical("20260101T000000Z"))
        start = op["start"]
        ev["dtstart"] = icalendar.vDDDTypes(icalendar.vDDDTypes.from_ical(start))
        if "rrule" in op:
            ev.add("rrule", icalendar.vRecur.from_ical(op["rrule"]))
        if "description" in op:
            ev.add("description", op["description"])
        cal.add_component(ev)
        calendar(client, op).save_event(cal.to_ical().decode())
        return True
    if what == "todo":
        calendar(client, op).save_todo(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VTODO\r\nUID:%s\r\n"
            "DTSTAMP:20260101T000000Z\r\nSUMMARY:%s\r\nPRIORITY:%d\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"
            % (op["uid"], op["summary"], op.get("priority", 3)))
        return True
    if what == "edit":  # new SUMMARY of the object with uid
        obj = calendar(client, op).object_by_uid(op["uid"])
        comp = obj.icalendar_instance
        for c in comp.walk():
            if c.name in ("VEVENT", "VTODO"):
                c["summary"] = icalendar.vText(op["summary"])
        obj.data = comp.to_ical().decode()
        obj.save()
        return True
    if what == "delete":
        calendar(client, op).object_by_uid(op["uid"]).delete()
        return True
    if what == "list":  # every object: uid, summary, kind, dtstart, the number of EXDATEs and exceptions
        out = []
        for obj in calendar(client, op).objects(load_objects=True):
            if not obj.data:
                continue
            comp = icalendar.Calendar.from_ical(obj.data)
            for c in comp.walk():
                if c.name in ("VEVENT", "VTODO"):
                    out.append({"uid": str(c.get("uid")), "summary": str(c.get("summary")), "kind": c.name,
                                "start": utc(c.get("dtstart")),
                                "recurrence": utc(c.get("recurrence-id")),
                                "exdates": exdates(c),
                                "categories": ",".join(str(x) for x in (c.get("categories").cats
                                                                        if c.get("categories") else [])),
                                "description": str(c.get("description") or ""),
                                "href": str(obj.url)})
        return sorted(out, key=lambda e: (e["summary"], e["uid"]))
    if what == "vcards":  # every card: uid and full name
        r = client.propfind(op["collection"], '<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:getetag/>'
                            '</d:prop></d:propfind>', depth=1)
        out = []
        import xml.etree.ElementTree as ET
        tree = ET.fromstring(r.raw)
        for href in tree.iter("{DAV:}href"):
            path = href.text
            if path.endswith("/"):
                continue
            path = urllib.parse.urljoin(op["collection"], path)
            card = vobject.readOne(client.request(path, "GET", None, {"Accept": "text/vcard"}).raw.decode("utf-8"))
            out.append({"uid": card.uid.value, "fn": card.fn.value, "href": path,
                        "note": card.note.value if hasattr(card, "note") else ""})
        return sorted(out, key=lambda e: e["fn"])
    if what == "deletecard":
        return client.request(op["href"], "DELETE").status
    raise SystemExit("unknown operation " + what)


main()
