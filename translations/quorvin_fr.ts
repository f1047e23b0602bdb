<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AlarmScan</name>
    <message>
        <source>At %1:</source>
        <translation>À %1&#xa0;:</translation>
    </message>
</context>
<context>
    <name>Anniversaries</name>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
</context>
<context>
    <name>AnniversaryEditor</name>
    <message>
        <source>New Anniversary</source>
        <translation>Nouvel anniversaire</translation>
    </message>
    <message>
        <source>Edit Anniversary</source>
        <translation>Modifier l&apos;anniversaire</translation>
    </message>
    <message>
        <source>The date &apos;%1&apos; is not a day and month.</source>
        <translation>La date «&#xa0;%1&#xa0;» n&apos;est pas un jour et un mois.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Aucun enregistrement courant.</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>anniversaire</translation>
    </message>
    <message>
        <source>Invalid first year.</source>
        <translation>Première année non valide.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Veuillez saisir un texte.</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Please name the new task category:</source>
        <translation>Veuillez nommer la nouvelle catégorie de tâches&#xa0;:</translation>
    </message>
    <message>
        <source>New Task Category</source>
        <translation>Nouvelle catégorie de tâches</translation>
    </message>
    <message>
        <source>Change task category name to:</source>
        <translation>Renommer la catégorie de tâches en&#xa0;:</translation>
    </message>
    <message>
        <source>Rename Task Category</source>
        <translation>Renommer la catégorie de tâches</translation>
    </message>
    <message>
        <source>Please name the new contact category:</source>
        <translation>Veuillez nommer la nouvelle catégorie de contacts&#xa0;:</translation>
    </message>
    <message>
        <source>New Contact Category</source>
        <translation>Nouvelle catégorie de contacts</translation>
    </message>
    <message>
        <source>Change contact category name to:</source>
        <translation>Renommer la catégorie de contacts en&#xa0;:</translation>
    </message>
    <message>
        <source>Rename Contact Category</source>
        <translation>Renommer la catégorie de contacts</translation>
    </message>
    <message>
        <source>The category was deleted, but %1 of its entries&apos; note files could not be: %2</source>
        <translation>La catégorie a été supprimée, mais %1 fichiers de notes de ses entrées n&apos;ont pas pu l&apos;être&#xa0;: %2</translation>
    </message>
    <message>
        <source>Delete selected category?</source>
        <translation>Supprimer la catégorie sélectionnée&#xa0;?</translation>
    </message>
    <message>
        <source>Delete Task Category</source>
        <translation>Supprimer la catégorie de tâches</translation>
    </message>
    <message>
        <source>Delete Contact Category</source>
        <translation>Supprimer la catégorie de contacts</translation>
    </message>
    <message>
        <source>There is no category called &quot;%1&quot;.</source>
        <translation>Il n&apos;y a pas de catégorie nommée «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; can be neither renamed nor deleted.</source>
        <translation>La catégorie «&#xa0;%1&#xa0;» ne peut être ni renommée ni supprimée.</translation>
    </message>
    <message>
        <source>A category name can be at most %1 characters long.</source>
        <translation>Un nom de catégorie ne peut dépasser %1 caractères.</translation>
    </message>
    <message>
        <source>That name is reserved.</source>
        <translation>Ce nom est réservé.</translation>
    </message>
    <message>
        <source>That category already exists.</source>
        <translation>Cette catégorie existe déjà.</translation>
    </message>
    <message>
        <source>There is no category &apos;%1&apos;.</source>
        <translation>Il n&apos;y a pas de catégorie «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The entries of &apos;%1&apos; cannot be moved into it.</source>
        <translation>Les entrées de «&#xa0;%1&#xa0;» ne peuvent pas y être déplacées.</translation>
    </message>
</context>
<context>
    <name>ContactEditor</name>
    <message>
        <source>New Contact</source>
        <translation>Nouveau contact</translation>
    </message>
    <message>
        <source>Edit Contact</source>
        <translation>Modifier le contact</translation>
    </message>
    <message>
        <source>The category &apos;%1&apos; is not in the list.</source>
        <translation>La catégorie «&#xa0;%1&#xa0;» n&apos;est pas dans la liste.</translation>
    </message>
    <message>
        <source>No contact is selected.</source>
        <translation>Aucun contact n&apos;est sélectionné.</translation>
    </message>
    <message>
        <source>The contact no longer exists.</source>
        <translation>Le contact n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The contact&apos;s category no longer exists.</source>
        <translation>La catégorie du contact n&apos;existe plus.</translation>
    </message>
    <message>
        <source>Invalid surname.</source>
        <translation>Nom non valide.</translation>
    </message>
    <message>
        <source>Invalid &apos;File Under&apos; value.</source>
        <translation>Valeur «&#xa0;Classer sous&#xa0;» non valide.</translation>
    </message>
</context>
<context>
    <name>Copy</name>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>L&apos;entrée n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source>An entry of &apos;%1&apos; cannot be copied.</source>
        <translation>Une entrée de «&#xa0;%1&#xa0;» ne peut pas être copiée.</translation>
    </message>
</context>
<context>
    <name>Deletion</name>
    <message>
        <source>Are you sure you want to delete the current entry?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;entrée courante&#xa0;?</translation>
    </message>
    <message>
        <source>Deleting appointments...</source>
        <translation>Suppression des rendez-vous...</translation>
    </message>
    <message>
        <source>Deleting day-notes...</source>
        <translation>Suppression des notes du jour...</translation>
    </message>
    <message>
        <source>The entries were deleted, but %1 of their note files could not be: %2</source>
        <translation>Les entrées ont été supprimées, mais %1 de leurs fichiers de notes n&apos;ont pas pu l&apos;être&#xa0;: %2</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: it is a folder.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» ne peut pas être supprimé&#xa0;: c&apos;est un dossier.</translation>
    </message>
    <message>
        <source>The note file &apos;%1&apos; cannot be deleted: %2.</source>
        <translation>Le fichier de note «&#xa0;%1&#xa0;» ne peut pas être supprimé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Only appointments and day-notes are deleted by date.</source>
        <translation>Seuls les rendez-vous et les notes du jour sont supprimés par date.</translation>
    </message>
    <message>
        <source>The entry is no longer in the data set.</source>
        <translation>L&apos;entrée n&apos;est plus dans le jeu de données.</translation>
    </message>
</context>
<context>
    <name>Diary</name>
    <message>
        <source>(?th)</source>
        <extracomment>The year count of an anniversary whose first year is not known; starts with &quot;(&quot;.</extracomment>
        <translation>(?e)</translation>
    </message>
</context>
<context>
    <name>DiaryControls</name>
    <message>
        <source>Date:</source>
        <translation>Date&#xa0;:</translation>
    </message>
    <message>
        <source> &amp;Time:</source>
        <translation> &amp;Heure&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Alarm:</source>
        <translation>A&amp;larme&#xa0;:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte&#xa0;:</translation>
    </message>
</context>
<context>
    <name>DiaryEditor</name>
    <message>
        <source>Invalid time.</source>
        <translation>Heure non valide.</translation>
    </message>
    <message>
        <source>Invalid alarm.</source>
        <translation>Alarme non valide.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Veuillez saisir un texte.</translation>
    </message>
    <message>
        <source>The Info Plus note &apos;%1&apos; cannot be renamed to &apos;%2&apos;: %3.</source>
        <translation>La note Info Plus «&#xa0;%1&#xa0;» ne peut pas être renommée en «&#xa0;%2&#xa0;»&#xa0;: %3.</translation>
    </message>
    <message>
        <source>Invalid repeat period.</source>
        <translation>Période de répétition non valide.</translation>
    </message>
    <message>
        <source>Invalid repeat total.</source>
        <translation>Nombre de répétitions non valide.</translation>
    </message>
    <message>
        <source>No entry is selected.</source>
        <translation>Aucune entrée n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>The selected row holds no entry.</source>
        <translation>La ligne sélectionnée ne contient aucune entrée.</translation>
    </message>
    <message>
        <source>The entry cannot be found; it may have been deleted.</source>
        <translation>L&apos;entrée est introuvable&#xa0;; elle a peut-être été supprimée.</translation>
    </message>
</context>
<context>
    <name>FieldValues</name>
    <message>
        <source>&apos;%1&apos; is not %2, as the field &apos;%3&apos; needs.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas %2, comme l&apos;exige le champ «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>un nombre</translation>
    </message>
    <message>
        <source>The value %1 is too large for the field &apos;%2&apos;.</source>
        <translation>La valeur %1 est trop grande pour le champ «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Yes or No</source>
        <translation>Oui ou Non</translation>
    </message>
    <message>
        <source>a date</source>
        <translation>une date</translation>
    </message>
    <message>
        <source>a time of day</source>
        <translation>une heure</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>un texte</translation>
    </message>
</context>
<context>
    <name>FileLists</name>
    <message>
        <source>Device unavailable</source>
        <translation>Périphérique non disponible</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Erreur d&apos;accès au chemin ou au fichier</translation>
    </message>
</context>
<context>
    <name>Find</name>
    <message>
        <source>Preparing the entries for Find...</source>
        <translation>Préparation des entrées pour la recherche...</translation>
    </message>
    <message>
        <source>This data set has no search index yet; it is made when the data set is opened again.</source>
        <translation>Ce jeu de données n&apos;a pas encore d&apos;index de recherche&#xa0;; il sera créé à la prochaine ouverture du jeu de données.</translation>
    </message>
    <message>
        <source>Appointment</source>
        <translation>Rendez-vous</translation>
    </message>
    <message>
        <source>Day-note</source>
        <translation>Note du jour</translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation>Anniversaire</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
</context>
<context>
    <name>FlexGrid</name>
    <message>
        <source>Invalid property value</source>
        <translation>Valeur de propriété non valide</translation>
    </message>
    <message>
        <source>Invalid Row value</source>
        <translation>Valeur de ligne non valide</translation>
    </message>
    <message>
        <source>Invalid Column value</source>
        <translation>Valeur de colonne non valide</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Indice hors limites</translation>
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
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForAnniversaries</name>
    <message>
        <source>New Anniversary</source>
        <translation>Nouvel anniversaire</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;First Year:</source>
        <translation>&amp;1re année&#xa0;:</translation>
    </message>
    <message>
        <source>Text:  </source>
        <translation>Texte&#xa0;:  </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForCalendar</name>
    <message>
        <source>Sun</source>
        <translation>Dim</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sam</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForCategories</name>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>&amp;Tasks</source>
        <translation>&amp;Tâches</translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation>&amp;Contacts</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouvelle</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
</context>
<context>
    <name>ForCategoryDelete</name>
    <message>
        <source>Move all category entries to:</source>
        <translation>Déplacer toutes les entrées vers&#xa0;:</translation>
    </message>
    <message>
        <source>Delete all category entries.</source>
        <translation>Supprimer toutes les entrées.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ForContacts</name>
    <message>
        <source>Surname:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;File Under:</source>
        <translation>&amp;Classer&#xa0;:</translation>
    </message>
    <message>
        <source>Other Names:</source>
        <translation>Prénoms&#xa0;:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse&#xa0;:</translation>
    </message>
    <message>
        <source>Work Tel:</source>
        <translation>Tél. travail&#xa0;:</translation>
    </message>
    <message>
        <source>Home Tel:</source>
        <translation>Tél. domicile&#xa0;:</translation>
    </message>
    <message>
        <source>Mobile Tel:</source>
        <translation>Tél. mobile&#xa0;:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ForDelete</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>&amp;Appointments</source>
        <translation>&amp;Rendez-vous</translation>
    </message>
    <message>
        <source>&amp;Day-notes</source>
        <translation>&amp;Notes du jour</translation>
    </message>
    <message>
        <source>Between:</source>
        <translation>Entre&#xa0;:</translation>
    </message>
    <message>
        <source>and:</source>
        <translation>et&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForDiaryEdit</name>
    <message>
        <source>Edit Diary Entry</source>
        <translation>Modifier l&apos;entrée de l&apos;agenda</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForDiaryNew</name>
    <message>
        <source>New Diary Entry</source>
        <translation>Nouvelle entrée de l&apos;agenda</translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Répéter&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Monthly</source>
        <translation>&amp;Mensuel</translation>
    </message>
    <message>
        <source>&amp;Every</source>
        <translation>&amp;Tous les</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>jour(s)</translation>
    </message>
    <message>
        <source>For a total of</source>
        <translation>Pour un total de</translation>
    </message>
    <message>
        <source>entries.</source>
        <translation>entrées.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForFind</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Mots à rechercher</translation>
    </message>
    <message>
        <source>No entry holds these words.</source>
        <translation>Aucune entrée ne contient ces mots.</translation>
    </message>
    <message>
        <source>The newest %1 entries.</source>
        <translation>Les %1 entrées les plus récentes.</translation>
    </message>
    <message>
        <source>1 entry.</source>
        <translation>1 entrée.</translation>
    </message>
    <message>
        <source>%1 entries.</source>
        <translation>%1 entrées.</translation>
    </message>
    <message>
        <source>That entry is no longer there.</source>
        <translation>Cette entrée n&apos;existe plus.</translation>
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
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForMain</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Info &amp;Plus</source>
        <translation>Info &amp;Plus</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>Par &amp;défaut</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exporter...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Ca&amp;tegories...</source>
        <translation>&amp;Catégories...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Supprimer...</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Co&amp;pier</translation>
    </message>
    <message>
        <source>Copy &amp;Email</source>
        <translation>Copier l&apos;&amp;e-mail</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Alarm Sound...</source>
        <translation>&amp;Son de l&apos;alarme...</translation>
    </message>
    <message>
        <source>Shortcut specifies an Quorvin data set folder name that doesn&apos;t exist.</source>
        <translation>Le raccourci indique un dossier de jeu de données Quorvin qui n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Failed to open Quorvin data set.</source>
        <translation>Impossible d&apos;ouvrir le jeu de données Quorvin.</translation>
    </message>
    <message>
        <source>Quorvin - %1</source>
        <translation>Quorvin - %1</translation>
    </message>
    <message>
        <source>New Data Set - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does: the folder dialog tells by it that it is asked for a new folder.</extracomment>
        <translation>Nouveau jeu de données - Quorvin</translation>
    </message>
    <message>
        <source>Open Data Set - Quorvin</source>
        <extracomment>Must not start with the letter N (see &quot;New Data Set - Quorvin&quot;).</extracomment>
        <translation>Ouvrir un jeu de données - Quorvin</translation>
    </message>
    <message>
        <source>No Quorvin data set.</source>
        <translation>Pas de jeu de données Quorvin.</translation>
    </message>
    <message>
        <source>Quorvin 1.0

A personal organiser: diary, anniversaries, tasks and contacts.</source>
        <translation>Quorvin 1.0

Un organiseur personnel&#xa0;: agenda, anniversaires, tâches et contacts.</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;vCard files (*.vcf)</source>
        <translation>Fichiers iCalendar (*.ics);;Fichiers vCard (*.vcf)</translation>
    </message>
    <message>
        <source>Export - Quorvin</source>
        <translation>Exporter - Quorvin</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportation...</translation>
    </message>
    <message>
        <source>Import - Quorvin</source>
        <translation>Importer - Quorvin</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>Importation...</translation>
    </message>
</context>
<context>
    <name>ForNameDataDir</name>
    <message>
        <source>Please specify a new folder for your Quorvin data.</source>
        <translation>Veuillez indiquer un nouveau dossier pour vos données Quorvin.</translation>
    </message>
    <message>
        <source>Please specify the data set folder.</source>
        <translation>Veuillez indiquer le dossier du jeu de données.</translation>
    </message>
    <message>
        <source>That device is not ready.</source>
        <translation>Ce périphérique n&apos;est pas prêt.</translation>
    </message>
    <message>
        <source>Quorvin keeps its data files in a separate folder. This makes it easy for archiving and backup, e.g., simply drag the whole folder in Explorer. If more than one set of Quorvin data is required -- for more than one user, each with their own data, for instance -- create as many additional folders as necessary later with the File-New menu choice.</source>
        <translation>Quorvin range ses fichiers de données dans un dossier à part. L&apos;archivage et la sauvegarde en sont facilités&#xa0;: il suffit par exemple de faire glisser tout le dossier dans le gestionnaire de fichiers. S&apos;il faut plusieurs jeux de données Quorvin – pour plusieurs utilisateurs ayant chacun leurs propres données, par exemple –, créez plus tard autant de dossiers supplémentaires que nécessaire avec le menu Fichier &gt; Nouveau.</translation>
    </message>
    <message>
        <source>New Data - Quorvin</source>
        <extracomment>Starts with the letter N, as every caption of a new data set does.</extracomment>
        <translation>Nouvelles données - Quorvin</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>More information</source>
        <translation>Plus d&apos;informations</translation>
    </message>
</context>
<context>
    <name>ForQuorvin</name>
    <message>
        <source>Sorry to interrupt...</source>
        <translation>Désolé de vous interrompre...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>ForTasks</name>
    <message>
        <source>Priority:</source>
        <translation>Priorité&#xa0;:</translation>
    </message>
    <message>
        <source> &amp;Date:</source>
        <translation> &amp;Date&#xa0;:</translation>
    </message>
    <message>
        <source>Co&amp;mpleted</source>
        <translation>&amp;Terminée</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ForWavSelect</name>
    <message>
        <source>That device is not ready.</source>
        <translation>Ce périphérique n&apos;est pas prêt.</translation>
    </message>
    <message>
        <source>Select Alarm Sound</source>
        <translation>Choisir le son de l&apos;alarme</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Écouter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ModCommon</name>
    <message>
        <source>[All categories]</source>
        <translation>[Toutes les catégories]</translation>
    </message>
</context>
<context>
    <name>Mode</name>
    <message>
        <source>Diary</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Anniversaries</source>
        <translation>Anniversaires</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
</context>
<context>
    <name>OrdinalSuffix</name>
    <message>
        <source>th</source>
        <comment>after 11, 12, 13, 111, ...</comment>
        <translation>e</translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 1</comment>
        <translation>er</translation>
    </message>
    <message>
        <source>st</source>
        <comment>after 21, 31, 101, ...</comment>
        <translation>e</translation>
    </message>
    <message>
        <source>nd</source>
        <translation>e</translation>
    </message>
    <message>
        <source>rd</source>
        <translation>e</translation>
    </message>
    <message>
        <source>th</source>
        <translation>e</translation>
    </message>
</context>
<context>
    <name>Schema</name>
    <message>
        <source>The data set&apos;s database &apos;%1&apos;</source>
        <translation>La base de données «&#xa0;%1&#xa0;» du jeu de données</translation>
    </message>
    <message>
        <source>%1 was made by a newer version of Quorvin (schema %2; this version knows up to %3).</source>
        <translation>%1 a été créée par une version plus récente de Quorvin (schéma %2&#xa0;; cette version connaît jusqu&apos;à %3).</translation>
    </message>
    <message>
        <source>%1 holds none of its tables; it was never finished.</source>
        <translation>%1 ne contient aucune de ses tables&#xa0;; elle n&apos;a jamais été achevée.</translation>
    </message>
    <message>
        <source>%1 lacks the table &apos;%2&apos;.</source>
        <translation>Il manque à %1 la table «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1 lacks the field &apos;%2&apos; of the table &apos;%3&apos;.</source>
        <translation>Il manque à %1 le champ «&#xa0;%2&#xa0;» de la table «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>%1 holds the field &apos;%2&apos; of the table &apos;%3&apos; as %4, not as %5.</source>
        <translation>%1 contient le champ «&#xa0;%2&#xa0;» de la table «&#xa0;%3&#xa0;» en tant que %4, et non %5.</translation>
    </message>
    <message>
        <source>%1 has the unknown schema version %2.</source>
        <translation>%1 a la version de schéma inconnue %2.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; needs a value.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» exige une valeur.</translation>
    </message>
    <message>
        <source>The text is too long for the field &apos;%1&apos; of the table &apos;%2&apos;, which holds at most %3 characters.</source>
        <translation>Le texte est trop long pour le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;», qui contient au plus %3 caractères.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; cannot hold an empty text.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne peut pas contenir un texte vide.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only Yes or No.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne contient que Oui ou Non.</translation>
    </message>
    <message>
        <source>The value is out of range for the field &apos;%1&apos; of the table &apos;%2&apos; (%3).</source>
        <translation>La valeur est hors limites pour le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» (%3).</translation>
    </message>
    <message>
        <source>0 to 255</source>
        <translation>0 à 255</translation>
    </message>
    <message>
        <source>-32768 to 32767</source>
        <translation>-32768 à 32767</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only dates.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne contient que des dates.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; of the table &apos;%2&apos; holds only times of day.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» de la table «&#xa0;%2&#xa0;» ne contient que des heures.</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>Overflow: the sheet cannot show more than 32,768 entries.</source>
        <translation>Dépassement&#xa0;: la feuille ne peut pas afficher plus de 32&#xa0;768 entrées.</translation>
    </message>
</context>
<context>
    <name>TaskEditor</name>
    <message>
        <source>The category &quot;%1&quot; is not in the list.</source>
        <translation>La catégorie «&#xa0;%1&#xa0;» n&apos;est pas dans la liste.</translation>
    </message>
    <message>
        <source>No task is selected.</source>
        <translation>Aucune tâche n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>The task is no longer in the data set.</source>
        <translation>La tâche n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source>The category of the task is no longer in the data set.</source>
        <translation>La catégorie de la tâche n&apos;est plus dans le jeu de données.</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>Invalid priority.</source>
        <translation>Priorité non valide.</translation>
    </message>
    <message>
        <source>Please supply text.</source>
        <translation>Veuillez saisir un texte.</translation>
    </message>
</context>
<context>
    <name>TimeTexts</name>
    <message>
        <source>Type mismatch: the alarm lead &quot;%1&quot; is not a usable number of minutes.</source>
        <translation>Incompatibilité de type&#xa0;: l&apos;avance de l&apos;alarme «&#xa0;%1&#xa0;» n&apos;est pas un nombre de minutes utilisable.</translation>
    </message>
    <message>
        <source>Type mismatch: the stored alarm &quot;%1&quot; is no date and time.</source>
        <translation>Incompatibilité de type&#xa0;: l&apos;alarme enregistrée «&#xa0;%1&#xa0;» n&apos;est pas une date et une heure.</translation>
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
        <translation>Usage&#xa0;: quorvin [DOSSIER]
       quorvin --help | --version
       quorvin --export FICHIER DOSSIER | --import FICHIER DOSSIER

Un organiseur personnel&#xa0;: agenda, anniversaires, tâches et contacts.

DOSSIER est le jeu de données à ouvrir&#xa0;: tout le texte qui suit le nom du programme,
espaces compris, si bien qu&apos;il n&apos;a pas besoin de guillemets. Sans lui, le jeu de données
par défaut (nommé dans def_dir.dat dans le dossier courant) est ouvert, et au premier
lancement un dossier est demandé pour en créer un. Un dossier nommé --help ou --version
est ouvert en tant que ./--help ou ./--version.

  --help     affiche ce texte et quitte
  --version  affiche la version et quitte
  --export   écrit le jeu de données de DOSSIER dans FICHIER&#xa0;: son agenda, ses
             anniversaires et ses tâches en iCalendar (FICHIER se terminant par .ics) ou
             ses contacts en vCard (.vcf)&#xa0;; sans fenêtre
  --import   ajoute les entrées d&apos;un FICHIER iCalendar ou vCard au jeu de données de
             DOSSIER
</translation>
    </message>
    <message>
        <source>quorvin: no display to show its window on (DISPLAY is not set); start it from a desktop session.
</source>
        <translation>quorvin&#xa0;: aucun écran où afficher sa fenêtre (DISPLAY n&apos;est pas défini)&#xa0;; lancez-le depuis une session de bureau.
</translation>
    </message>
</context>
</TS>
