<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlarmScan</name>
    <message>
        <source>At %1:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Anniversaries</name>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnniversaryEditor</name>
    <message>
        <source>New Anniversary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Anniversary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The date &apos;%1&apos; is not a day and month.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>birthday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid first year.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Please name the new task category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Task Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change task category name to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Task Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please name the new contact category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Contact Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change contact category name to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Contact Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category was deleted, but %1 of its entries&apos; note files could not be: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected category?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Task Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Contact Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no category called &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; can be neither renamed nor deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A category name can be at most %1 characters long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That name is reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That category already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no category &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entries of &apos;%1&apos; cannot be moved into it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactEditor</name>
    <message>
        <source>New Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; is not in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No contact is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contact no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contact&apos;s category no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid surname.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid &apos;File Under&apos; value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Copy</name>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An entry of &apos;%1&apos; cannot be copied.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Deletion</name>
    <message>
        <source>Are you sure you want to delete the current entry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting appointments...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting day-notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entries were deleted, but %1 of their note files could not be: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: it is a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only appointments and day-notes are deleted by date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Diary</name>
    <message>
        <source>(?th)</source>
        <extracomment>The year count of an anniversary whose first year is not known; starts with &quot;(&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiaryControls</name>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &amp;Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiaryEditor</name>
    <message>
        <source>Invalid time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid alarm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Info Plus note &apos;%1&apos; cannot be renamed to &apos;%2&apos;: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid repeat period.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid repeat total.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entry is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected row holds no entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry cannot be found; it may have been deleted.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileLists</name>
    <message>
        <source>Device unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Find</name>
    <message>
        <source>Preparing the entries for Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This data set has no search index yet; it is made when the data set is opened again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appointment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day-note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlexGrid</name>
    <message>
        <source>Invalid property value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Row value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Column value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForAlphabet</name>
    <message>
        <source>Alphabet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForAnniversaries</name>
    <message>
        <source>New Anniversary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;First Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForCalendar</name>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForCategories</name>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForCategoryDelete</name>
    <message>
        <source>Move all category entries to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all category entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForContacts</name>
    <message>
        <source>Surname:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File Under:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Names:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work Tel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Tel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile Tel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForDelete</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Appointments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Day-notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForDiaryEdit</name>
    <message>
        <source>Edit Diary Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForDiaryNew</name>
    <message>
        <source>New Diary Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a total of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForFind</name>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entry holds these words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The newest %1 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That entry is no longer there.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForInfoPlus</name>
    <message>
        <source>Info Plus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForMain</name>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info &amp;Plus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ca&amp;tegories...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alarm Sound...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut specifies an Quorvin data set folder name that doesn&apos;t exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open Quorvin data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvin - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Data Set - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does: the folder dialog tells by it that it is asked for a new folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Data Set - Quorvin</source>
        <extracomment>Must not start with the letter N (see &quot;New Data Set - Quorvin&quot;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Quorvin data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvin 1.0

A personal organiser: diary, anniversaries, tasks and contacts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForNameDataDir</name>
    <message>
        <source>Please specify a new folder for your Quorvin data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify the data set folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That device is not ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvin keeps its data files in a separate folder. This makes it easy for archiving and backup, e.g., simply drag the whole folder in Explorer. If more than one set of Quorvin data is required -- for more than one user, each with their own data, for instance -- create as many additional folders as necessary later with the File-New menu choice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Data - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForQuorvin</name>
    <message>
        <source>Sorry to interrupt...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForTasks</name>
    <message>
        <source>Priority:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &amp;Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;mpleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForWavSelect</name>
    <message>
        <source>That device is not ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Alarm Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModCommon</name>
    <message>
        <source>[All categories]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mode</name>
    <message>
        <source>Diary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anniversaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrdinalSuffix</name>
    <message>
        <source>th</source>
        <comment>after 11, 12, 13, 111, ...</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 21, 31, 101, ...</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>th</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>Overflow: the sheet cannot show more than 32,768 entries.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskEditor</name>
    <message>
        <source>The category &quot;%1&quot; is not in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No task is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task is no longer in the data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The category of the task is no longer in the data set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid priority.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeTexts</name>
    <message>
        <source>Type mismatch: the alarm lead &quot;%1&quot; is not a usable number of minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type mismatch: the stored alarm &quot;%1&quot; is no date and time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Usage: quorvin [FOLDER]
       quorvin --help | --version
       quorvin --export FILE FOLDER | --import FILE FOLDER

A personal organiser: diary, anniversaries, tasks and contacts.

FOLDER is the data set to open: the whole text after the program&apos;s name, blanks
included, so it needs no quotes. Without it the default data set (named in def_dir.dat
in the current folder) is opened, and on the first start a folder for a new one is asked
for. A folder named --help or --version is opened as ./--help or ./--version.

  --help     show this text and exit
  --version  show the version and exit
  --export   write the data set in FOLDER to FILE: its diary, anniversaries and tasks as
             iCalendar (FILE ending in .ics) or its contacts as vCard (.vcf); no window
  --import   add the entries of an iCalendar or vCard FILE to the data set in FOLDER
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quorvin: no display to show its window on (DISPLAY is not set); start it from a desktop session.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
