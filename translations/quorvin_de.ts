<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlarmScan</name>
    <message>
        <source>At %1:</source>
        <translation>Um %1:</translation>
    </message>
    <message>
        <source>Sorry to interrupt...</source>
        <translation>Entschuldigen Sie die Störung...</translation>
    </message>
</context>
<context>
    <name>Anniversaries</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
</context>
<context>
    <name>AnniversaryEditor</name>
    <message>
        <source>New Anniversary</source>
        <translation>Neuer Jahrestag</translation>
    </message>
    <message>
        <source>Edit Anniversary</source>
        <translation>Jahrestag bearbeiten</translation>
    </message>
    <message>
        <source>The date &apos;%1&apos; is not a day and month.</source>
        <translation>Das Datum „%1“ ist kein Tag mit Monat.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Invalid first year.</source>
        <translation>Ungültiges erstes Jahr.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Bitte geben Sie einen Text ein.</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>&apos;%1&apos; cannot be started with the desktop: its name holds a control character.</source>
        <translation>„%1“ kann nicht mit dem Desktop gestartet werden: Sein Name enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation>%1 kann nicht entfernt werden: %2</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>The file &apos;%1&apos; is too large to be backed up.</source>
        <translation>Die Datei „%1“ ist zu groß für eine Sicherung.</translation>
    </message>
    <message>
        <source>The backup &apos;%1&apos; already exists.</source>
        <translation>Die Sicherung „%1“ gibt es bereits.</translation>
    </message>
    <message>
        <source>The backup was given up.</source>
        <translation>Die Sicherung wurde aufgegeben.</translation>
    </message>
    <message>
        <source> (cannot be read)</source>
        <translation> (nicht lesbar)</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be removed.</source>
        <translation>Die Notizdatei „%1“ kann nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Please name the new task category:</source>
        <translation>Bitte benennen Sie die neue Aufgabenkategorie:</translation>
    </message>
    <message>
        <source>New Task Category</source>
        <translation>Neue Aufgabenkategorie</translation>
    </message>
    <message>
        <source>Change task category name to:</source>
        <translation>Aufgabenkategorie umbenennen in:</translation>
    </message>
    <message>
        <source>Rename Task Category</source>
        <translation>Aufgabenkategorie umbenennen</translation>
    </message>
    <message>
        <source>Please name the new contact category:</source>
        <translation>Bitte benennen Sie die neue Kontaktkategorie:</translation>
    </message>
    <message>
        <source>New Contact Category</source>
        <translation>Neue Kontaktkategorie</translation>
    </message>
    <message>
        <source>Change contact category name to:</source>
        <translation>Kontaktkategorie umbenennen in:</translation>
    </message>
    <message>
        <source>Rename Contact Category</source>
        <translation>Kontaktkategorie umbenennen</translation>
    </message>
    <message>
        <source>The category was deleted, but %1 of its entries&apos; note files could not be: %2</source>
        <translation>Die Kategorie wurde gelöscht, aber %1 Notizdateien ihrer Einträge konnten nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>Delete selected category?</source>
        <translation>Ausgewählte Kategorie löschen?</translation>
    </message>
    <message>
        <source>Delete Task Category</source>
        <translation>Aufgabenkategorie löschen</translation>
    </message>
    <message>
        <source>Delete Contact Category</source>
        <translation>Kontaktkategorie löschen</translation>
    </message>
    <message>
        <source>There is no category called &quot;%1&quot;.</source>
        <translation>Es gibt keine Kategorie namens „%1“.</translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; can be neither renamed nor deleted.</source>
        <translation>Die Kategorie „%1“ kann weder umbenannt noch gelöscht werden.</translation>
    </message>
    <message>
        <source>A category name can be at most %1 characters long.</source>
        <translation>Ein Kategoriename darf höchstens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>That name is reserved.</source>
        <translation>Dieser Name ist reserviert.</translation>
    </message>
    <message>
        <source>That category already exists.</source>
        <translation>Diese Kategorie gibt es bereits.</translation>
    </message>
    <message>
        <source>There is no category &apos;%1&apos;.</source>
        <translation>Es gibt keine Kategorie „%1“.</translation>
    </message>
    <message>
        <source>The entries of &apos;%1&apos; cannot be moved into it.</source>
        <translation>Die Einträge von „%1“ können nicht in sie selbst verschoben werden.</translation>
    </message>
</context>
<context>
    <name>ContactEditor</name>
    <message>
        <source>New Contact</source>
        <translation>Neuer Kontakt</translation>
    </message>
    <message>
        <source>Edit Contact</source>
        <translation>Kontakt bearbeiten</translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; is not in the list.</source>
        <translation>Die Kategorie „%1“ ist nicht in der Liste.</translation>
    </message>
    <message>
        <source>No contact is selected.</source>
        <translation>Kein Kontakt ist ausgewählt.</translation>
    </message>
    <message>
        <source>The contact no longer exists.</source>
        <translation>Den Kontakt gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>The contact&apos;s category no longer exists.</source>
        <translation>Die Kategorie des Kontakts gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>Invalid surname.</source>
        <translation>Ungültiger Nachname.</translation>
    </message>
    <message>
        <source>Invalid &apos;File Under&apos; value.</source>
        <translation>Ungültiger Wert für „Ablegen unter“.</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>Work: </source>
        <translation>Dienstlich: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Privat: </translation>
    </message>
    <message>
        <source>Mobile: </source>
        <translation>Mobil: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>E-Mail: </translation>
    </message>
</context>
<context>
    <name>Copy</name>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>Der Eintrag ist nicht mehr im Datenbestand.</translation>
    </message>
    <message>
        <source>An entry of &apos;%1&apos; cannot be copied.</source>
        <translation>Ein Eintrag aus „%1“ kann nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Work Tel: </source>
        <translation>Tel. dienstlich: </translation>
    </message>
    <message>
        <source>Home Tel: </source>
        <translation>Tel. privat: </translation>
    </message>
    <message>
        <source>Mobile Tel: </source>
        <translation>Mobil: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>E-Mail: </translation>
    </message>
</context>
<context>
    <name>DataSetCommands</name>
    <message>
        <source>The alarm sound setting %1 is missing.</source>
        <translation>Die Einstellung des Alarmtons %1 fehlt.</translation>
    </message>
    <message>
        <source>The data set in &apos;%1&apos; is sound.</source>
        <translation>Der Datenbestand in „%1“ ist in Ordnung.</translation>
    </message>
    <message>
        <source>A new data set was made in &apos;%1&apos;.</source>
        <translation>In „%1“ wurde ein neuer Datenbestand angelegt.</translation>
    </message>
    <message>
        <source>The data set in &apos;%1&apos; was backed up to &apos;%2&apos;.</source>
        <translation>Der Datenbestand in „%1“ wurde nach „%2“ gesichert.</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Den Ordner „%1“ des Datenbestands gibt es nicht.</translation>
    </message>
</context>
<context>
    <name>DataSets</name>
    <message>
        <source>&apos;%1&apos; already exists.</source>
        <translation>„%1“ gibt es bereits.</translation>
    </message>
    <message>
        <source>Fatal: </source>
        <translation>Schwerer Fehler: </translation>
    </message>
    <message>
        <source>No data set folder is named.</source>
        <translation>Es ist kein Ordner für den Datenbestand genannt.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a file, not a data set folder.</source>
        <translation>„%1“ ist eine Datei, kein Ordner eines Datenbestands.</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Den Ordner „%1“ des Datenbestands gibt es nicht.</translation>
    </message>
    <message>
        <source>The data set in &apos;%1&apos; has no alarm sound setting (%2 is missing).</source>
        <translation>Der Datenbestand in „%1“ hat keine Einstellung für den Alarmton (%2 fehlt).</translation>
    </message>
    <message>
        <source>Find cannot search this data set until it is opened again: </source>
        <translation>Die Suche kann diesen Datenbestand erst nach dem nächsten Öffnen durchsuchen: </translation>
    </message>
    <message>
        <source> Changes to it are refused.</source>
        <translation> Änderungen daran werden abgelehnt.</translation>
    </message>
    <message>
        <source>Failed to create new Quorvin data set.</source>
        <translation>Der neue Quorvin-Datenbestand konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>These files of the data set could not be made private to you (readable by you alone):
</source>
        <translation>Diese Dateien des Datenbestands konnten nicht privat gemacht werden (nur für Sie lesbar):
</translation>
    </message>
    <message>
        <source>The lists of this data set stay slower until it is opened again: </source>
        <translation>Die Listen dieses Datenbestands bleiben bis zum nächsten Öffnen langsamer: </translation>
    </message>
    <message>
        <source>Some note files of this data set could not be put in order:
</source>
        <translation>Einige Notizdateien dieses Datenbestands konnten nicht in Ordnung gebracht werden:
</translation>
    </message>
    <message>
        <source>The note files of this data set could not be compared with its entries: </source>
        <translation>Die Notizdateien dieses Datenbestands konnten nicht mit seinen Einträgen verglichen werden: </translation>
    </message>
    <message>
        <source>These old backups could not be removed:
</source>
        <translation>Diese alten Sicherungen konnten nicht entfernt werden:
</translation>
    </message>
    <message>
        <source>Today&apos;s backup of the data set failed: </source>
        <translation>Die heutige Sicherung des Datenbestands ist fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The database refused the change: %1.</source>
        <translation>Die Datenbank hat die Änderung abgelehnt: %1.</translation>
    </message>
    <message>
        <source>%1 is in use by another program.</source>
        <translation>%1 wird von einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source>The disk is full: %1 cannot grow.</source>
        <translation>Der Datenträger ist voll: %1 kann nicht wachsen.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 is not a Quorvin data set.</source>
        <translation>%1 ist kein Quorvin-Datenbestand.</translation>
    </message>
    <message>
        <source>%1 is damaged (%2).</source>
        <translation>%1 ist beschädigt (%2).</translation>
    </message>
    <message>
        <source>Reading or writing %1 failed (%2).</source>
        <translation>Lesen oder Schreiben von %1 ist fehlgeschlagen (%2).</translation>
    </message>
    <message>
        <source>The database %1 reported: %2.</source>
        <translation>Die Datenbank %1 meldete: %2.</translation>
    </message>
    <message>
        <source>The query &apos;%1&apos; failed: %2.</source>
        <translation>Die Abfrage „%1“ ist fehlgeschlagen: %2.</translation>
    </message>
    <message>
        <source>The database %1 is closed.</source>
        <translation>Die Datenbank %1 ist geschlossen.</translation>
    </message>
    <message>
        <source>The changes to %1 were undone after an earlier failure.</source>
        <translation>Die Änderungen an %1 wurden nach einem früheren Fehler zurückgenommen.</translation>
    </message>
    <message>
        <source> Nothing is written to it.</source>
        <translation> Es wird nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 gibt es bereits.</translation>
    </message>
    <message>
        <source>The folder of %1 does not exist.</source>
        <translation>Den Ordner von %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 cannot be created.</source>
        <translation>%1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 is damaged (its last page is cut short).</source>
        <translation>%1 ist beschädigt (die letzte Seite ist abgeschnitten).</translation>
    </message>
    <message>
        <source>The file %1 was not found.</source>
        <translation>Die Datei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Out of memory opening %1.</source>
        <translation>Nicht genug Speicher beim Öffnen von %1.</translation>
    </message>
    <message>
        <source>%1 could not be closed.</source>
        <translation>%1 konnte nicht geschlossen werden.</translation>
    </message>
    <message>
        <source>%1 is read-only; a data set must be writable.</source>
        <translation>%1 ist schreibgeschützt; ein Datenbestand muss beschreibbar sein.</translation>
    </message>
    <message>
        <source>%1 was opened read-only; nothing is written to it.</source>
        <translation>%1 wurde schreibgeschützt geöffnet; es wird nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>The database file %1 was removed, renamed or replaced while the data set was open. Nothing more is written, so that no change lands in the wrong file; what was saved before is kept in the file that was open. Close the data set and open it again.</source>
        <translation>Die Datenbankdatei %1 wurde entfernt, umbenannt oder ersetzt, während der Datenbestand geöffnet war. Es wird nichts mehr geschrieben, damit keine Änderung in der falschen Datei landet; was vorher gespeichert wurde, bleibt in der geöffneten Datei. Schließen Sie den Datenbestand und öffnen Sie ihn erneut.</translation>
    </message>
    <message>
        <source>The lock file %1 is a link; the data set is not opened through it.</source>
        <translation>Die Sperrdatei %1 ist eine Verknüpfung; der Datenbestand wird nicht über sie geöffnet.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be opened: %2.</source>
        <translation>Die Sperrdatei %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The lock file %1 is not an ordinary file.</source>
        <translation>Die Sperrdatei %1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be locked: %2.</source>
        <translation>Die Sperrdatei %1 kann nicht gesperrt werden: %2.</translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation>%1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>A failed change to %1 could not be undone (%2); close the data set and open it again.</source>
        <translation>Eine fehlgeschlagene Änderung an %1 konnte nicht zurückgenommen werden (%2); schließen Sie den Datenbestand und öffnen Sie ihn erneut.</translation>
    </message>
    <message>
        <source>%1 cannot be copied: %2.</source>
        <translation>%1 kann nicht kopiert werden: %2.</translation>
    </message>
    <message>
        <source>The copy %1 was given up: its database closed.</source>
        <translation>Die Kopie %1 wurde aufgegeben: Ihre Datenbank wurde geschlossen.</translation>
    </message>
    <message>
        <source>The copy %1 failed: %2.</source>
        <translation>Die Kopie %1 ist fehlgeschlagen: %2.</translation>
    </message>
    <message>
        <source>The copy %1 could not be closed.</source>
        <translation>Die Kopie %1 konnte nicht geschlossen werden.</translation>
    </message>
</context>
<context>
    <name>Deletion</name>
    <message>
        <source>Are you sure you want to delete the current entry?</source>
        <translation>Möchten Sie den aktuellen Eintrag wirklich löschen?</translation>
    </message>
    <message>
        <source>Deleting appointments...</source>
        <translation>Termine werden gelöscht...</translation>
    </message>
    <message>
        <source>Deleting day-notes...</source>
        <translation>Tagesnotizen werden gelöscht...</translation>
    </message>
    <message>
        <source>The entries were deleted, but %1 of their note files could not be: %2</source>
        <translation>Die Einträge wurden gelöscht, aber %1 ihrer Notizdateien konnten nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: it is a folder.</source>
        <translation>Die Notizdatei „%1“ kann nicht gelöscht werden: Sie ist ein Ordner.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: %2.</source>
        <translation>Die Notizdatei „%1“ kann nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <source>Only appointments and day-notes are deleted by date.</source>
        <translation>Nur Termine und Tagesnotizen werden nach Datum gelöscht.</translation>
    </message>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>Der Eintrag ist nicht mehr im Datenbestand.</translation>
    </message>
    <message>
        <source>Its note is left in &apos;%1&apos;: %2.</source>
        <translation>Seine Notiz bleibt in „%1“: %2.</translation>
    </message>
</context>
<context>
    <name>Diary</name>
    <message>
        <source>(?th)</source>
        <translation>(?.)</translation>
    </message>
</context>
<context>
    <name>DiaryControls</name>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source> &amp;Time:</source>
        <translation> &amp;Zeit:</translation>
    </message>
    <message>
        <source>&amp;Alarm:</source>
        <translation>A&amp;larm:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
</context>
<context>
    <name>DiaryEditor</name>
    <message>
        <source>Invalid time.</source>
        <translation>Ungültige Uhrzeit.</translation>
    </message>
    <message>
        <source>Invalid alarm.</source>
        <translation>Ungültiger Alarm.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Bitte geben Sie einen Text ein.</translation>
    </message>
    <message>
        <source>The Info Plus note &apos;%1&apos; cannot be renamed to &apos;%2&apos;: %3.</source>
        <translation>Die Info-Plus-Notiz „%1“ kann nicht in „%2“ umbenannt werden: %3.</translation>
    </message>
    <message>
        <source>Invalid repeat period.</source>
        <translation>Ungültiger Wiederholungsabstand.</translation>
    </message>
    <message>
        <source>Invalid repeat total.</source>
        <translation>Ungültige Anzahl der Wiederholungen.</translation>
    </message>
    <message>
        <source>No entry is selected.</source>
        <translation>Kein Eintrag ist ausgewählt.</translation>
    </message>
    <message>
        <source>The selected row holds no entry.</source>
        <translation>Die ausgewählte Zeile enthält keinen Eintrag.</translation>
    </message>
    <message>
        <source>The entry cannot be found; it may have been deleted.</source>
        <translation>Der Eintrag ist nicht zu finden; vielleicht wurde er gelöscht.</translation>
    </message>
</context>
<context>
    <name>FieldValues</name>
    <message>
        <source>&apos;%1&apos; is not %2, as the field &apos;%3&apos; needs.</source>
        <translation>„%1“ ist nicht %2, wie es das Feld „%3“ verlangt.</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>The value %1 is too large for the field &apos;%2&apos;.</source>
        <translation>Der Wert %1 ist zu groß für das Feld „%2“.</translation>
    </message>
    <message>
        <source>Yes or No</source>
        <translation>Ja oder Nein</translation>
    </message>
    <message>
        <source>a date</source>
        <translation>ein Datum</translation>
    </message>
    <message>
        <source>a time of day</source>
        <translation>eine Uhrzeit</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>ein Text</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Soll die Datei ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>FileLists</name>
    <message>
        <source>Device unavailable</source>
        <translation>Gerät nicht verfügbar</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad oder Datei</translation>
    </message>
</context>
<context>
    <name>Find</name>
    <message>
        <source>Preparing the entries for Find...</source>
        <translation>Die Einträge werden für die Suche vorbereitet...</translation>
    </message>
    <message>
        <source>This data set has no search index yet; it is made when the data set is opened again.</source>
        <translation>Dieser Datenbestand hat noch keinen Suchindex; er wird beim nächsten Öffnen des Datenbestands angelegt.</translation>
    </message>
    <message>
        <source>Appointment</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Day-note</source>
        <translation>Tagesnotiz</translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation>Jahrestag</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
</context>
<context>
    <name>FlexGrid</name>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Invalid Row value</source>
        <translation>Ungültiger Zeilenwert</translation>
    </message>
    <message>
        <source>Invalid Column value</source>
        <translation>Ungültiger Spaltenwert</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
</context>
<context>
    <name>ForAlphabet</name>
    <message>
        <source>Alphabet</source>
        <translation>Alphabet</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForAnniversaries</name>
    <message>
        <source>New Anniversary</source>
        <translation>Neuer Jahrestag</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>&amp;First Year:</source>
        <translation>&amp;Erstes Jahr:</translation>
    </message>
    <message>
        <source>Text:  </source>
        <translation>Text:  </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForCalendar</name>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForCategories</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>&amp;Tasks</source>
        <translation>&amp;Aufgaben</translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation>&amp;Kontakte</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>ForCategoryDelete</name>
    <message>
        <source>Move all category entries to:</source>
        <translation>Alle Einträge verschieben nach:</translation>
    </message>
    <message>
        <source>Delete all category entries.</source>
        <translation>Alle Einträge löschen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForContacts</name>
    <message>
        <source>Surname:</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>&amp;File Under:</source>
        <translation>&amp;Ablage:</translation>
    </message>
    <message>
        <source>Other Names:</source>
        <translation>Vornamen:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Work Tel:</source>
        <translation>Tel. Büro:</translation>
    </message>
    <message>
        <source>Home Tel:</source>
        <translation>Tel. privat:</translation>
    </message>
    <message>
        <source>Mobile Tel:</source>
        <translation>Mobil:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForDelete</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&amp;Appointments</source>
        <translation>&amp;Termine</translation>
    </message>
    <message>
        <source>&amp;Day-notes</source>
        <translation>Tages&amp;notizen</translation>
    </message>
    <message>
        <source>Between:</source>
        <translation>Zwischen:</translation>
    </message>
    <message>
        <source>and:</source>
        <translation>und:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForDiaryEdit</name>
    <message>
        <source>Edit Diary Entry</source>
        <translation>Tagebucheintrag bearbeiten</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForDiaryNew</name>
    <message>
        <source>New Diary Entry</source>
        <translation>Neuer Tagebucheintrag</translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Serie:</translation>
    </message>
    <message>
        <source>&amp;Monthly</source>
        <translation>&amp;Monatlich</translation>
    </message>
    <message>
        <source>&amp;Every</source>
        <translation>All&amp;e</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>Tag(e)</translation>
    </message>
    <message>
        <source>For a total of</source>
        <translation>Insgesamt</translation>
    </message>
    <message>
        <source>entries.</source>
        <translation>Einträge.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForFind</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Gesuchte Wörter</translation>
    </message>
    <message>
        <source>No entry holds these words.</source>
        <translation>Kein Eintrag enthält diese Wörter.</translation>
    </message>
    <message>
        <source>The newest %1 entries.</source>
        <translation>Die neuesten %1 Einträge.</translation>
    </message>
    <message>
        <source>1 entry.</source>
        <translation>1 Eintrag.</translation>
    </message>
    <message>
        <source>%1 entries.</source>
        <translation>%1 Einträge.</translation>
    </message>
    <message>
        <source>That entry is no longer there.</source>
        <translation>Diesen Eintrag gibt es nicht mehr.</translation>
    </message>
</context>
<context>
    <name>ForInfoPlus</name>
    <message>
        <source>Info Plus</source>
        <translation>Info Plus</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForMain</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>&amp;Ändern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Info &amp;Plus</source>
        <translation>Info &amp;Plus</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>Als &amp;Standard</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Ca&amp;tegories...</source>
        <translation>&amp;Kategorien...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Ko&amp;pieren</translation>
    </message>
    <message>
        <source>Copy &amp;Email</source>
        <translation>&amp;E-Mail kopieren</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Alarm Sound...</source>
        <translation>&amp;Alarmton...</translation>
    </message>
    <message>
        <source>Shortcut specifies an Quorvin data set folder name that doesn&apos;t exist.</source>
        <translation>Die Verknüpfung nennt einen Ordner für einen Quorvin-Datenbestand, den es nicht gibt.</translation>
    </message>
    <message>
        <source>Failed to open Quorvin data set.</source>
        <translation>Der Quorvin-Datenbestand konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Quorvin - %1</source>
        <translation>Quorvin - %1</translation>
    </message>
    <message>
        <source>New Data Set - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does: the folder dialog tells by it that it is asked for a new folder.</extracomment>
        <translation>Neuer Datenbestand - Quorvin</translation>
    </message>
    <message>
        <source>Open Data Set - Quorvin</source>
        <extracomment>Must not start with the letter N (see &quot;New Data Set - Quorvin&quot;).</extracomment>
        <translation>Datenbestand öffnen - Quorvin</translation>
    </message>
    <message>
        <source>No Quorvin data set.</source>
        <translation>Kein Quorvin-Datenbestand.</translation>
    </message>
    <message>
        <source>Quorvin 1.0

A personal organiser: diary, anniversaries, tasks and contacts.</source>
        <translation>Quorvin 1.0

Ein persönlicher Organizer: Tagebuch, Jahrestage, Aufgaben und Kontakte.</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;vCard files (*.vcf)</source>
        <translation>iCalendar-Dateien (*.ics);;vCard-Dateien (*.vcf)</translation>
    </message>
    <message>
        <source>Export - Quorvin</source>
        <translation>Exportieren - Quorvin</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Import - Quorvin</source>
        <translation>Importieren - Quorvin</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Export as PDF - Quorvin</source>
        <translation>Als PDF exportieren - Quorvin</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Export as PD&amp;F...</source>
        <translation>Als &amp;PDF exportieren...</translation>
    </message>
    <message>
        <source>&amp;Notify of Every Alarm</source>
        <translation>Bei &amp;jedem Alarm benachrichtigen</translation>
    </message>
    <message>
        <source>&amp;Show Quorvin</source>
        <translation>Quorvin &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>No appointments</source>
        <translation>Keine Termine</translation>
    </message>
    <message>
        <source>&amp;Keep Running for Alarms</source>
        <translation>Für &amp;Alarme weiterlaufen</translation>
    </message>
    <message>
        <source>&amp;Restore from Backup...</source>
        <translation>Aus Sicherung &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>This data set has no backups yet.</source>
        <translation>Dieser Datenbestand hat noch keine Sicherungen.</translation>
    </message>
    <message>
        <source>Put the data set back as it was in the backup of %1?

What it holds now is kept as a backup of its own.</source>
        <translation>Den Datenbestand so zurücksetzen, wie er in der Sicherung vom %1 war?

Sein jetziger Inhalt wird als eigene Sicherung aufbewahrt.</translation>
    </message>
    <message>
        <source>Restore from Backup - Quorvin</source>
        <translation>Aus Sicherung wiederherstellen - Quorvin</translation>
    </message>
    <message>
        <source>S&amp;ync Settings...</source>
        <translation>S&amp;ynchronisierung einrichten...</translation>
    </message>
    <message>
        <source>&amp;Sync Now</source>
        <translation>&amp;Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Start &amp;with the Desktop</source>
        <translation>Mit dem Des&amp;ktop starten</translation>
    </message>
</context>
<context>
    <name>ForNameDataDir</name>
    <message>
        <source>Please specify a new folder for your Quorvin data.</source>
        <translation>Bitte geben Sie einen neuen Ordner für Ihre Quorvin-Daten an.</translation>
    </message>
    <message>
        <source>Please specify the data set folder.</source>
        <translation>Bitte geben Sie den Ordner des Datenbestands an.</translation>
    </message>
    <message>
        <source>That device is not ready.</source>
        <translation>Das Gerät ist nicht bereit.</translation>
    </message>
    <message>
        <source>Quorvin keeps its data files in a separate folder. This makes it easy for archiving and backup, e.g., simply drag the whole folder in Explorer. If more than one set of Quorvin data is required -- for more than one user, each with their own data, for instance -- create as many additional folders as necessary later with the File-New menu choice.</source>
        <translation>Quorvin legt seine Dateien in einem eigenen Ordner ab. Das erleichtert Archivierung und Datensicherung: Ziehen Sie zum Beispiel einfach den ganzen Ordner im Dateimanager. Werden mehrere Quorvin-Datenbestände gebraucht – etwa für mehrere Benutzer mit jeweils eigenen Daten –, legen Sie später mit dem Menüpunkt Datei &gt; Neu so viele weitere Ordner an wie nötig.</translation>
    </message>
    <message>
        <source>New Data - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does.</extracomment>
        <translation>Neue Daten - Quorvin</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>More information</source>
        <translation>Weitere Informationen</translation>
    </message>
</context>
<context>
    <name>ForPrint</name>
    <message>
        <source>Print - Quorvin</source>
        <translation>Drucken - Quorvin</translation>
    </message>
    <message>
        <source>The &amp;day</source>
        <translation>Der &amp;Tag</translation>
    </message>
    <message>
        <source>The &amp;week (seven days from the date)</source>
        <translation>Die &amp;Woche (sieben Tage ab dem Datum)</translation>
    </message>
    <message>
        <source>The &amp;month</source>
        <translation>Der &amp;Monat</translation>
    </message>
    <message>
        <source>The current &amp;letter</source>
        <translation>Der aktuelle &amp;Buchstabe</translation>
    </message>
    <message>
        <source>&amp;All letters</source>
        <translation>&amp;Alle Buchstaben</translation>
    </message>
    <message>
        <source>Each entry&apos;s &amp;Info Plus note below it</source>
        <translation>Unter jedem Eintrag seine &amp;Info-Plus-Notiz</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForQuorvin</name>
    <message>
        <source>Sorry to interrupt...</source>
        <translation>Entschuldigen Sie die Störung...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>ForRestoreBackup</name>
    <message>
        <source>Restore from Backup - Quorvin</source>
        <translation>Aus Sicherung wiederherstellen - Quorvin</translation>
    </message>
    <message>
        <source>Choose the backup to put the data set back to:</source>
        <translation>Wählen Sie die Sicherung, auf die der Datenbestand zurückgesetzt wird:</translation>
    </message>
</context>
<context>
    <name>ForSyncSettings</name>
    <message>
        <source>(none)</source>
        <translation>(keins)</translation>
    </message>
    <message>
        <source>Sync Settings - Quorvin</source>
        <translation>Synchronisierung einrichten - Quorvin</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>&amp;Serveradresse:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Kalender:</translation>
    </message>
    <message>
        <source>&amp;Address book:</source>
        <translation>&amp;Adressbuch:</translation>
    </message>
    <message>
        <source>Looking for the calendars and address books...</source>
        <translation>Die Kalender und Adressbücher werden gesucht...</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by the system.

SHA-256 fingerprint:
%1

Trust this certificate for %2?</source>
        <translation>Das System vertraut dem Zertifikat des Servers nicht.

SHA-256-Fingerabdruck:
%1

Diesem Zertifikat für %2 vertrauen?</translation>
    </message>
    <message>
        <source>Connected: %1 calendar(s), %2 address book(s).</source>
        <translation>Verbunden: %1 Kalender, %2 Adressbuch/Adressbücher.</translation>
    </message>
</context>
<context>
    <name>ForTasks</name>
    <message>
        <source>Priority:</source>
        <translation>Priorität:</translation>
    </message>
    <message>
        <source> &amp;Date:</source>
        <translation> &amp;Datum:</translation>
    </message>
    <message>
        <source>Co&amp;mpleted</source>
        <translation>&amp;Erledigt</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ForWavSelect</name>
    <message>
        <source>That device is not ready.</source>
        <translation>Das Gerät ist nicht bereit.</translation>
    </message>
    <message>
        <source>Select Alarm Sound</source>
        <translation>Alarmton auswählen</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Ab&amp;spielen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>InfoPlus</name>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>Der Eintrag ist nicht mehr im Datenbestand.</translation>
    </message>
    <message>
        <source> The note opens empty.</source>
        <translation> Die Notiz wird leer geöffnet.</translation>
    </message>
    <message>
        <source>Delete Info Plus from selected entry?</source>
        <translation>Info Plus vom ausgewählten Eintrag löschen?</translation>
    </message>
</context>
<context>
    <name>Interchange</name>
    <message>
        <source>The export was stopped.</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>the line is %1 bytes long; at most %2 are read.</source>
        <translation>die Zeile ist %1 Byte lang; höchstens %2 werden gelesen.</translation>
    </message>
    <message>
        <source>the line is not valid UTF-8.</source>
        <translation>die Zeile ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>the line holds a NUL character.</source>
        <translation>die Zeile enthält ein NUL-Zeichen.</translation>
    </message>
    <message>
        <source>the line stands outside BEGIN:VCALENDAR and END:VCALENDAR.</source>
        <translation>die Zeile steht außerhalb von BEGIN:VCALENDAR und END:VCALENDAR.</translation>
    </message>
    <message>
        <source>BEGIN:%1 stands outside a VCALENDAR.</source>
        <translation>BEGIN:%1 steht außerhalb eines VCALENDAR.</translation>
    </message>
    <message>
        <source>a VCALENDAR begins inside another component.</source>
        <translation>ein VCALENDAR beginnt innerhalb einer anderen Komponente.</translation>
    </message>
    <message>
        <source>the components are nested too deeply.</source>
        <translation>die Komponenten sind zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>END:%1 ends nothing that began.</source>
        <translation>END:%1 beendet nichts, was begonnen hat.</translation>
    </message>
    <message>
        <source>BEGIN:%1 is never ended.</source>
        <translation>BEGIN:%1 wird nie beendet.</translation>
    </message>
    <message>
        <source>END:%1 where %2 begun at line %3 should end.</source>
        <translation>END:%1, wo das in Zeile %3 begonnene %2 enden sollte.</translation>
    </message>
    <message>
        <source>The file holds no VCALENDAR.</source>
        <translation>Die Datei enthält keinen VCALENDAR.</translation>
    </message>
    <message>
        <source>the date is missing or not a date.</source>
        <translation>das Datum fehlt oder ist kein Datum.</translation>
    </message>
    <message>
        <source>%1-%2-%3 is no date.</source>
        <translation>%1-%2-%3 ist kein Datum.</translation>
    </message>
    <message>
        <source>%1:%2:%3 is no time of day.</source>
        <translation>%1:%2:%3 ist keine Uhrzeit.</translation>
    </message>
    <message>
        <source>the property has no value.</source>
        <translation>die Eigenschaft hat keinen Wert.</translation>
    </message>
    <message>
        <source>the repeat rule has no frequency.</source>
        <translation>die Wiederholungsregel hat keine Frequenz.</translation>
    </message>
    <message>
        <source>the %1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The import was stopped.</source>
        <translation>Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>appointment</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>day-note</source>
        <translation>Tagesnotiz</translation>
    </message>
    <message>
        <source>anniversary</source>
        <translation>Jahrestag</translation>
    </message>
    <message>
        <source>task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>appointments</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>day-notes</source>
        <translation>Tagesnotizen</translation>
    </message>
    <message>
        <source>anniversaries</source>
        <translation>Jahrestage</translation>
    </message>
    <message>
        <source>tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>Keine Einträge</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 hinzugefügt</translation>
    </message>
    <message>
        <source>%1 exported</source>
        <translation>%1 exportiert</translation>
    </message>
    <message>
        <source>%1; %2 skipped</source>
        <translation>%1; %2 übersprungen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an iCalendar file (.ics) nor a vCard file (.vcf).</source>
        <translation>„%1“ ist weder eine iCalendar-Datei (.ics) noch eine vCard-Datei (.vcf).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be written: %2.</source>
        <translation>„%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>Die Datei „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be read: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not imported. %2</source>
        <translation>„%1“ wurde nicht importiert. %2</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Den Ordner „%1“ des Datenbestands gibt es nicht.</translation>
    </message>
    <message>
        <source>the line has no name and value (&quot;%1&quot;).</source>
        <translation>die Zeile hat keinen Namen und Wert („%1“).</translation>
    </message>
    <message>
        <source>a property has no name.</source>
        <translation>eine Eigenschaft hat keinen Namen.</translation>
    </message>
    <message>
        <source>BEGIN:%1 is no vCard.</source>
        <translation>BEGIN:%1 ist keine vCard.</translation>
    </message>
    <message>
        <source>a vCard begins inside another one, which has no END:VCARD.</source>
        <translation>eine vCard beginnt innerhalb einer anderen, die kein END:VCARD hat.</translation>
    </message>
    <message>
        <source>END:%1 ends no vCard.</source>
        <translation>END:%1 beendet keine vCard.</translation>
    </message>
    <message>
        <source>the vCard beginning at line %1 has no VERSION.</source>
        <translation>die in Zeile %1 beginnende vCard hat keine VERSION.</translation>
    </message>
    <message>
        <source>vCard version &quot;%1&quot; is not read (2.1, 3.0 and 4.0 are).</source>
        <translation>vCard-Version „%1“ wird nicht gelesen (2.1, 3.0 und 4.0 werden es).</translation>
    </message>
    <message>
        <source>the property is longer than %1 bytes.</source>
        <translation>die Eigenschaft ist länger als %1 Byte.</translation>
    </message>
    <message>
        <source>the vCard beginning here has no END:VCARD.</source>
        <translation>die hier beginnende vCard hat kein END:VCARD.</translation>
    </message>
    <message>
        <source>The time zone &quot;%1&quot; (line %2) changes more often than on a few days a year and was left out.</source>
        <translation>Die Zeitzone „%1“ (Zeile %2) wechselt öfter als an wenigen Tagen im Jahr und wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 more events were cut the same way.</source>
        <translation>%1 weitere Ereignisse wurden ebenso gekürzt.</translation>
    </message>
    <message>
        <source>1 alarm would ring outside the years 1000 to 9999 and was left off.</source>
        <translation>1 Alarm würde außerhalb der Jahre 1000 bis 9999 läuten und wurde weggelassen.</translation>
    </message>
    <message>
        <source>%1 alarms would ring outside the years 1000 to 9999 and were left off.</source>
        <translation>%1 Alarme würden außerhalb der Jahre 1000 bis 9999 läuten und wurden weggelassen.</translation>
    </message>
    <message>
        <source>The repeat rule of &quot;%1&quot; cannot be followed: its first date taken.</source>
        <translation>Der Wiederholungsregel von „%1“ kann nicht gefolgt werden: Ihr erstes Datum wurde übernommen.</translation>
    </message>
    <message>
        <source>The repeat rule of &quot;%1&quot; was followed no further than %2: %3 of its occurrences taken, the rest left out.</source>
        <translation>Der Wiederholungsregel von „%1“ wurde nur bis %2 gefolgt: %3 ihrer Termine übernommen, der Rest ausgelassen.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>1 property could not be read and was left out: %1.</source>
        <translation>1 Eigenschaft konnte nicht gelesen werden und wurde ausgelassen: %1.</translation>
    </message>
    <message>
        <source>%1 properties could not be read and were left out: %2.</source>
        <translation>%1 Eigenschaften konnten nicht gelesen werden und wurden ausgelassen: %2.</translation>
    </message>
    <message>
        <source>The file holds more than %1 entries: %1 of them taken, the rest left out.</source>
        <translation>Die Datei enthält mehr als %1 Einträge: %1 davon übernommen, der Rest ausgelassen.</translation>
    </message>
    <message>
        <source>The notes would take more than %1 MB: the rest of them left out.</source>
        <translation>Die Notizen würden mehr als %1 MB belegen: Der Rest wurde ausgelassen.</translation>
    </message>
    <message>
        <source>line %1 %2</source>
        <translation>Zeile %1 %2</translation>
    </message>
    <message>
        <source>The note is too long to be kept: %1 bytes, at most %2.</source>
        <translation>Die Notiz ist zu lang zum Speichern: %1 Byte, höchstens %2.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB; no calendar or address book is.</source>
        <translation>Die Datei ist größer als %1 MB; kein Kalender und kein Adressbuch ist so groß.</translation>
    </message>
    <message>
        <source>the line cannot be decoded as text.</source>
        <translation>die Zeile lässt sich nicht als Text lesen.</translation>
    </message>
    <message>
        <source>The note file</source>
        <translation>Die Notizdatei</translation>
    </message>
</context>
<context>
    <name>ModCommon</name>
    <message>
        <source>[All categories]</source>
        <translation>[Alle Kategorien]</translation>
    </message>
</context>
<context>
    <name>Mode</name>
    <message>
        <source>Diary</source>
        <translation>Tagebuch</translation>
    </message>
    <message>
        <source>Anniversaries</source>
        <translation>Jahrestage</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
</context>
<context>
    <name>NoteFiles</name>
    <message>
        <source>&apos;%1&apos; %2 and cannot be removed.</source>
        <translation>„%1“ %2 und kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>was left by a save or an import that did not finish</source>
        <translation>blieb von einem nicht beendeten Speichern oder Import zurück</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was set aside by a deletion that did not happen.</source>
        <translation>„%1“ wurde von einem Löschen beiseitegelegt, das nicht stattfand.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be put back as &apos;%2&apos;.</source>
        <translation>„%1“ kann nicht als „%2“ zurückgelegt werden.</translation>
    </message>
    <message>
        <source>was left by a deletion</source>
        <translation>blieb von einem Löschen zurück</translation>
    </message>
    <message>
        <source>is the note of an entry that does not exist</source>
        <translation>ist die Notiz eines Eintrags, den es nicht gibt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a note whose entry says it has none.</source>
        <translation>„%1“ ist eine Notiz, deren Eintrag sagt, er habe keine.</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>The table &apos;%1&apos; has no notes.</source>
        <translation>Die Tabelle „%1“ hat keine Notizen.</translation>
    </message>
    <message>
        <source>%1 is not the code of an entry.</source>
        <translation>%1 ist nicht der Code eines Eintrags.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; is too large to open: %2 bytes, at most %3.</source>
        <translation>Die Notizdatei „%1“ ist zu groß zum Öffnen: %2 Byte, höchstens %3.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; is too large to open.</source>
        <translation>Die Notizdatei „%1“ ist zu groß zum Öffnen.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; is not a text in UTF-8; it is left as it is.</source>
        <translation>Die Notizdatei „%1“ ist kein Text in UTF-8; sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The note is too long to be kept: %1 bytes, at most %2.</source>
        <translation>Die Notiz ist zu lang zum Speichern: %1 Byte, höchstens %2.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: %2.</source>
        <translation>Die Notizdatei „%1“ kann nicht gelöscht werden: %2.</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>OrdinalSuffix</name>
    <message>
        <source>th</source>
        <comment>after 11, 12, 13, 111, ...</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 1</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 21, 31, 101, ...</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>nd</source>
        <translation>.</translation>
    </message>
    <message>
        <source>rd</source>
        <translation>.</translation>
    </message>
    <message>
        <source>th</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>All categories</source>
        <translation>Alle Kategorien</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>All letters</source>
        <translation>Alle Buchstaben</translation>
    </message>
    <message>
        <source>Letter %1</source>
        <translation>Buchstabe %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is the data set&apos;s database: choose another file.</source>
        <translation>„%1“ ist die Datenbank des Datenbestands: Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be written: %2.</source>
        <translation>„%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The data set folder &apos;%1&apos; does not exist.</source>
        <translation>Den Ordner „%1“ des Datenbestands gibt es nicht.</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Gedruckt am %1</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>+%1 weitere</translation>
    </message>
    <message>
        <source>The pages cannot be printed: the printer or file is not ready.</source>
        <translation>Die Seiten können nicht gedruckt werden: Der Drucker oder die Datei ist nicht bereit.</translation>
    </message>
    <message>
        <source>The pages cannot be printed: a new page was refused.</source>
        <translation>Die Seiten können nicht gedruckt werden: Eine neue Seite wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The pages cannot be printed: the printer or file failed.</source>
        <translation>Die Seiten können nicht gedruckt werden: Der Drucker oder die Datei hat versagt.</translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <source>The file</source>
        <translation>Die Datei</translation>
    </message>
    <message>
        <source>The backup file</source>
        <translation>Die Sicherungsdatei</translation>
    </message>
    <message>
        <source>The note file</source>
        <translation>Die Notizdatei</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; is a symbolic link; it is left as it is and nothing is %3 through it.</source>
        <translation>%1 „%2“ ist eine symbolische Verknüpfung; sie bleibt, wie sie ist, und nichts wird durch sie %3.</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; cannot be %3: it is not an ordinary file (a folder, a device or a pipe); it is left as it is.</source>
        <translation>%1 „%2“ kann nicht %3 werden: Sie ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe); sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; does not exist.</source>
        <translation>%1 „%2“ gibt es nicht.</translation>
    </message>
    <message>
        <source>read</source>
        <translation>gelesen</translation>
    </message>
    <message>
        <source>cannot be read: </source>
        <translation>kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>cannot be written: </source>
        <translation>kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>cannot be synced to disk: </source>
        <translation>kann nicht auf den Datenträger geschrieben werden: </translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be renamed to &apos;%2&apos;: %3.</source>
        <translation>„%1“ kann nicht in „%2“ umbenannt werden: %3.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; cannot be synced to disk: %2.</source>
        <translation>Der Ordner „%1“ kann nicht auf den Datenträger geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; cannot be created: %2.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>it already exists</source>
        <translation>es gibt ihn bereits</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists.</source>
        <translation>„%1“ gibt es bereits.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be created: %2.</source>
        <translation>„%1“ kann nicht angelegt werden: %2.</translation>
    </message>
</context>
<context>
    <name>Restore</name>
    <message>
        <source>No data set is open.</source>
        <translation>Es ist kein Datenbestand geöffnet.</translation>
    </message>
    <message>
        <source>The backup &apos;%1&apos; was not restored: %2</source>
        <translation>Die Sicherung „%1“ wurde nicht wiederhergestellt: %2</translation>
    </message>
</context>
<context>
    <name>Schema</name>
    <message>
        <source>The data set&apos;s database &apos;%1&apos;</source>
        <translation>Die Datenbank „%1“ des Datenbestands</translation>
    </message>
    <message>
        <source>%1 was made by a newer version of Quorvin (schema %2; this version knows up to %3).</source>
        <translation>%1 wurde von einer neueren Version von Quorvin angelegt (Schema %2; diese Version kennt bis %3).</translation>
    </message>
    <message>
        <source>%1 holds none of its tables; it was never finished.</source>
        <translation>%1 enthält keine ihrer Tabellen; sie wurde nie fertig angelegt.</translation>
    </message>
    <message>
        <source>%1 lacks the table &apos;%2&apos;.</source>
        <translation>%1 hat die Tabelle „%2“ nicht.</translation>
    </message>
    <message>
        <source>%1 lacks the field &apos;%2&apos; of the table &apos;%3&apos;.</source>
        <translation>%1 hat das Feld „%2“ der Tabelle „%3“ nicht.</translation>
    </message>
    <message>
        <source>%1 holds the field &apos;%2&apos; of the table &apos;%3&apos; as %4, not as %5.</source>
        <translation>%1 führt das Feld „%2“ der Tabelle „%3“ als %4, nicht als %5.</translation>
    </message>
    <message>
        <source>%1 has the unknown schema version %2.</source>
        <translation>%1 hat die unbekannte Schemaversion %2.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; needs a value.</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ braucht einen Wert.</translation>
    </message>
    <message>
        <source>The text is too long for the field &apos;%1&apos; of the table &apos;%2&apos;, which holds at most %3 characters.</source>
        <translation>Der Text ist zu lang für das Feld „%1“ der Tabelle „%2“, das höchstens %3 Zeichen fasst.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; cannot hold an empty text.</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ kann keinen leeren Text aufnehmen.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only Yes or No.</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ nimmt nur Ja oder Nein auf.</translation>
    </message>
    <message>
        <source>The value is out of range for the field &apos;%1&apos; of the table &apos;%2&apos; (%3).</source>
        <translation>Der Wert liegt außerhalb des Bereichs des Feldes „%1“ der Tabelle „%2“ (%3).</translation>
    </message>
    <message>
        <source>0 to 255</source>
        <translation>0 bis 255</translation>
    </message>
    <message>
        <source>-32768 to 32767</source>
        <translation>-32768 bis 32767</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only dates.</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ nimmt nur Daten auf.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only times of day.</source>
        <translation>Das Feld „%1“ der Tabelle „%2“ nimmt nur Uhrzeiten auf.</translation>
    </message>
</context>
<context>
    <name>SelectedEntry</name>
    <message>
        <source>No entry is selected.</source>
        <translation>Kein Eintrag ist ausgewählt.</translation>
    </message>
    <message>
        <source>The selected row holds no entry.</source>
        <translation>Die ausgewählte Zeile enthält keinen Eintrag.</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>Overflow: the sheet cannot show more than 32,768 entries.</source>
        <translation>Überlauf: Die Ansicht kann nicht mehr als 32.768 Einträge zeigen.</translation>
    </message>
</context>
<context>
    <name>SyncDriver</name>
    <message>
        <source>No secret store is running, so the sync password cannot be kept. It is asked for once, and kept until Quorvin ends.</source>
        <translation>Es läuft kein Schlüsselbund, daher kann das Passwort der Synchronisierung nicht gespeichert werden. Es wird einmal erfragt und bis zum Ende von Quorvin behalten.</translation>
    </message>
    <message>
        <source>Sync waits for its password: File &gt; Sync Now.</source>
        <translation>Die Synchronisierung wartet auf ihr Passwort: Datei &gt; Jetzt synchronisieren.</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Synchronisieren...</translation>
    </message>
    <message>
        <source>No secret store is running, so the sync password is kept only until Quorvin ends.</source>
        <translation>Es läuft kein Schlüsselbund, daher wird das Passwort der Synchronisierung nur bis zum Ende von Quorvin behalten.</translation>
    </message>
</context>
<context>
    <name>TaskEditor</name>
    <message>
        <source>The category &quot;%1&quot; is not in the list.</source>
        <translation>Die Kategorie „%1“ ist nicht in der Liste.</translation>
    </message>
    <message>
        <source>No task is selected.</source>
        <translation>Keine Aufgabe ist ausgewählt.</translation>
    </message>
    <message>
        <source>The task is no longer in the data set.</source>
        <translation>Die Aufgabe ist nicht mehr im Datenbestand.</translation>
    </message>
    <message>
        <source>The category of the task is no longer in the data set.</source>
        <translation>Die Kategorie der Aufgabe ist nicht mehr im Datenbestand.</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Invalid priority.</source>
        <translation>Ungültige Priorität.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Bitte geben Sie einen Text ein.</translation>
    </message>
</context>
<context>
    <name>TextFiles</name>
    <message>
        <source>The file &apos;%1&apos; is not a one-line text file: %2.</source>
        <translation>Die Datei „%1“ ist keine einzeilige Textdatei: %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>Die Datei „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>it is a folder, a device or a pipe</source>
        <translation>sie ist ein Ordner, ein Gerät oder eine Pipe</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be read: %2.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>its first line is too long</source>
        <translation>ihre erste Zeile ist zu lang</translation>
    </message>
    <message>
        <source>it holds binary data</source>
        <translation>sie enthält Binärdaten</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>sie ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it holds both a comma and a double quote.</source>
        <translation>Der Pfad „%1“ kann nicht gespeichert werden: Er enthält sowohl ein Komma als auch ein doppeltes Anführungszeichen.</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it holds a line break.</source>
        <translation>Der Pfad „%1“ kann nicht gespeichert werden: Er enthält einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it holds a NUL character.</source>
        <translation>Der Pfad „%1“ kann nicht gespeichert werden: Er enthält ein NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The path &apos;%1&apos; cannot be stored: it is too long or not text.</source>
        <translation>Der Pfad „%1“ kann nicht gespeichert werden: Er ist zu lang oder kein Text.</translation>
    </message>
</context>
<context>
    <name>TimeTexts</name>
    <message>
        <source>Type mismatch: the alarm lead &quot;%1&quot; is not a usable number of minutes.</source>
        <translation>Typen unverträglich: Die Vorlaufzeit „%1“ ist keine brauchbare Anzahl Minuten.</translation>
    </message>
    <message>
        <source>Type mismatch: the stored alarm &quot;%1&quot; is no date and time.</source>
        <translation>Typen unverträglich: Der gespeicherte Alarm „%1“ ist kein Datum mit Uhrzeit.</translation>
    </message>
</context>
<context>
    <name>TrayRoutines</name>
    <message>
        <source>Quorvin keeps running</source>
        <translation>Quorvin läuft weiter</translation>
    </message>
    <message>
        <source>Quorvin stays in the tray to ring its alarms. To end it, choose Quit in its tray menu, or Exit in the File menu.</source>
        <translation>Quorvin bleibt im Infobereich, um seine Alarme zu melden. Zum Beenden wählen Sie „Beenden“ im Menü seines Symbols oder „Beenden“ im Menü „Datei“.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>quorvin: no display to show its window on (DISPLAY is not set); start it from a desktop session.
</source>
        <translation>quorvin: Kein Bildschirm, auf dem das Fenster erscheinen kann (DISPLAY ist nicht gesetzt); starten Sie das Programm aus einer Desktop-Sitzung.
</translation>
    </message>
    <message>
        <source>Usage: quorvin [FOLDER | FILE.ics... | FILE.vcf...]
       quorvin --background [FOLDER]
       quorvin --help | --version
       quorvin --export FILE FOLDER | --import FILE FOLDER
       quorvin --sync-setup FOLDER URL USER [--calendar NAME] [--addressbook NAME]
       quorvin --sync FOLDER [--password-stdin]
       quorvin --check FOLDER | --new FOLDER | --backup FOLDER DEST
       quorvin --pdf VIEW FILE FOLDER [--date YYYY-MM-DD] [--notes]

A personal organiser: diary, anniversaries, tasks and contacts.

FOLDER is the data set to open: the whole text after the program&apos;s name, blanks
included, so it needs no quotes. Without it the default data set (named in def_dir.dat
in the current folder) is opened, and on the first start a folder for a new one is asked
for. A folder named --help or --version is opened as ./--help or ./--version.
iCalendar (.ics) and vCard (.vcf) files are offered for import into the default data set.
A second start on a data set that a running Quorvin of the same user holds shows that
one&apos;s window and ends.

  --background  start without showing the window: its icon in the tray only (where the
             desktop has no tray, the window minimised); File &gt; Start with the Desktop
             starts it so
  --help     show this text and exit
  --version  show the version and exit
  --export   write the data set in FOLDER to FILE: its diary, anniversaries and tasks as
             iCalendar (FILE ending in .ics) or its contacts as vCard (.vcf); no window
  --import   add the entries of an iCalendar or vCard FILE to the data set in FOLDER
  --sync-setup  keep the data set in FOLDER in step with a CalDAV/CardDAV server: finds
             the calendar and address book (the first ones unless named) of the account
             at URL; the password is read from standard input
  --sync     sync the data set in FOLDER with its server now; the password comes from
             the secret store, or from standard input with --password-stdin
  --check    check the data set in FOLDER (read-only): its file, its fields, its notes;
             exit code 0 when sound, else each fault on standard error
  --new      make a new data set in FOLDER, as File &gt; New does
  --backup   copy the data set in FOLDER (database, sound setting, notes) to the new folder DEST
  --pdf      write VIEW of the data set in FOLDER to the PDF file FILE, as File &gt; Export as
             PDF... does; no window. VIEW: day, week, month, anniversaries, tasks or contacts;
             --date the day shown (default today), --notes each entry&apos;s Info Plus note below it

The files of a data set are readable by their owner alone. To open quorvin.mdb with the
sqlite3 shell or Python&apos;s sqlite3, load the extension that knows the program&apos;s text order:
  sqlite3 -cmd &apos;.load %1&apos; FOLDER/quorvin.mdb &apos;pragma integrity_check&apos;
</source>
        <translation>Aufruf: quorvin [ORDNER | DATEI.ics... | DATEI.vcf...]
       quorvin --background [ORDNER]
       quorvin --help | --version
       quorvin --export DATEI ORDNER | --import DATEI ORDNER
       quorvin --sync-setup ORDNER URL BENUTZER [--calendar NAME] [--addressbook NAME]
       quorvin --sync ORDNER [--password-stdin]
       quorvin --check ORDNER | --new ORDNER | --backup ORDNER ZIEL
       quorvin --pdf ANSICHT DATEI ORDNER [--date JJJJ-MM-TT] [--notes]

Ein persönlicher Organizer: Tagebuch, Jahrestage, Aufgaben und Kontakte.

ORDNER ist der zu öffnende Datenbestand: der ganze Text nach dem Programmnamen,
Leerzeichen eingeschlossen, daher braucht er keine Anführungszeichen. Ohne ihn wird der
Standard-Datenbestand geöffnet (genannt in def_dir.dat im aktuellen Ordner), und beim
ersten Start wird nach einem Ordner für einen neuen gefragt. Ein Ordner namens --help
oder --version wird als ./--help oder ./--version geöffnet.
iCalendar- (.ics) und vCard-Dateien (.vcf) werden zum Import in den Standard-Datenbestand angeboten.
Ein zweiter Start auf einem Datenbestand, den ein laufendes Quorvin desselben Benutzers
hält, zeigt dessen Fenster und endet.

  --background  ohne Fenster starten: nur das Symbol im Infobereich (wo der Desktop
             keinen Infobereich hat, das Fenster minimiert); Datei &gt; Mit dem Desktop
             starten startet es so
  --help     diesen Text zeigen und beenden
  --version  die Version zeigen und beenden
  --export   den Datenbestand in ORDNER in DATEI schreiben: Tagebuch, Jahrestage und
             Aufgaben als iCalendar (DATEI endet auf .ics) oder die Kontakte als vCard
             (.vcf); ohne Fenster
  --import   die Einträge einer iCalendar- oder vCard-DATEI dem Datenbestand in ORDNER
             hinzufügen
  --sync-setup  den Datenbestand in ORDNER mit einem CalDAV/CardDAV-Server abgleichen:
             findet den Kalender und das Adressbuch (die ersten, wenn keine genannt
             sind) des Kontos unter URL; das Passwort wird von der Standardeingabe gelesen
  --sync     den Datenbestand in ORDNER jetzt mit seinem Server abgleichen; das Passwort
             kommt aus dem Schlüsselbund oder mit --password-stdin von der Standardeingabe
  --check    den Datenbestand in ORDNER prüfen (nur lesend): seine Datei, seine Felder,
             seine Notizen; Rückgabewert 0, wenn er in Ordnung ist, sonst jeder Fehler
             auf der Standardfehlerausgabe
  --new      in ORDNER einen neuen Datenbestand anlegen, wie es Datei &gt; Neu tut
  --backup   den Datenbestand in ORDNER (Datenbank, Alarmton-Einstellung, Notizen) in den
             neuen Ordner ZIEL kopieren
  --pdf      ANSICHT des Datenbestands in ORDNER in die PDF-Datei DATEI schreiben, wie es
             Datei &gt; Als PDF exportieren... tut; ohne Fenster. ANSICHT: day, week, month,
             anniversaries, tasks oder contacts; --date der gezeigte Tag (sonst heute),
             --notes unter jedem Eintrag seine Info-Plus-Notiz

Die Dateien eines Datenbestands sind nur für ihren Besitzer lesbar. Um quorvin.mdb mit der
sqlite3-Shell oder Pythons sqlite3 zu öffnen, laden Sie die Erweiterung, die die
Sortierung der Texte des Programms kennt:
  sqlite3 -cmd &apos;.load %1&apos; ORDNER/quorvin.mdb &apos;pragma integrity_check&apos;
</translation>
    </message>
</context>
</TS>
