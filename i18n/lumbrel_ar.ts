<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>ActionMenu</name>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>إظهار في مدير الملفات</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>إعادة التسمية…</translation>
    </message>
    <message>
        <source>Copy to Folder…</source>
        <translation>نسخ إلى مجلد…</translation>
    </message>
    <message>
        <source>Move to Folder…</source>
        <translation>نقل إلى مجلد…</translation>
    </message>
    <message>
        <source>Send to “%1”</source>
        <translation>إرسال إلى «%1»</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>صورة</translation>
    </message>
    <message>
        <source>Convert to PNG</source>
        <translation>تحويل إلى PNG</translation>
    </message>
    <message>
        <source>Convert to JPEG</source>
        <translation>تحويل إلى JPEG</translation>
    </message>
    <message>
        <source>Convert to HEIC</source>
        <translation>تحويل إلى HEIC</translation>
    </message>
    <message>
        <source>Resize to %1 px</source>
        <translation>تغيير الحجم إلى %1 بكسل</translation>
    </message>
    <message>
        <source>Custom Actions</source>
        <translation>إجراءات مخصصة</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
</context>
<context>
    <name>ActionsPrefs</name>
    <message>
        <source>Custom actions appear under “Custom Actions” in a shelf&apos;s menu. The command runs in zsh: selected files are $@ (or $1, $2…), and any file written to $LUMBRIN_OUT is added back to the shelf.</source>
        <translation>تظهر الإجراءات المخصصة تحت «إجراءات مخصصة» في قائمة الرف. يُنفَّذ الأمر في zsh: الملفات المحددة هي $@ (أو $1 و$2…)، وكل ملف يُكتب في $LUMBRIN_OUT يُضاف من جديد إلى الرف.</translation>
    </message>
    <message>
        <source>Add Action</source>
        <translation>إضافة إجراء</translation>
    </message>
    <message>
        <source>New Action</source>
        <translation>إجراء جديد</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Name of action %1</source>
        <translation>اسم الإجراء %1</translation>
    </message>
    <message>
        <source>zsh command</source>
        <translation>أمر zsh</translation>
    </message>
    <message>
        <source>Command of action %1</source>
        <translation>أمر الإجراء %1</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
    <message>
        <source>Remove the selected actions</source>
        <translation>إزالة الإجراءات المحددة</translation>
    </message>
    <message>
        <source>Select action %1</source>
        <translation>تحديد الإجراء %1</translation>
    </message>
</context>
<context>
    <name>ClipEntry</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>لا ملفات</numerusform>
            <numerusform>ملف واحد</numerusform>
            <numerusform>ملفان</numerusform>
            <numerusform>%n ملفات</numerusform>
            <numerusform>%n ملفًا</numerusform>
            <numerusform>%n ملف</numerusform>
        </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>صورة</translation>
    </message>
    <message>
        <source>Image %1×%2</source>
        <translation>صورة %1×%2</translation>
    </message>
</context>
<context>
    <name>ClipRow</name>
    <message>
        <source>Click to copy again</source>
        <translation>انقر للنسخ مرة أخرى</translation>
    </message>
    <message>
        <source>Put on a new shelf</source>
        <translation>وضع على رف جديد</translation>
    </message>
</context>
<context>
    <name>ClipboardPrefs</name>
    <message>
        <source>Keep clipboard history</source>
        <translation>الاحتفاظ بسجل الحافظة</translation>
    </message>
    <message>
        <source>Number of items to remember</source>
        <translation>عدد العناصر المحفوظة</translation>
    </message>
    <message>
        <source>Remember last </source>
        <translation>تذكّر آخر </translation>
    </message>
    <message>
        <source> items</source>
        <translation> عناصر</translation>
    </message>
    <message>
        <source>History lives in memory only (copied images are cached in your data folder). Items flagged as concealed by password managers are skipped.</source>
        <translation>يبقى السجل في الذاكرة فقط (تُخزَّن الصور المنسوخة مؤقتًا في مجلد بياناتك). تُتجاهل العناصر التي تُعلّمها برامج إدارة كلمات المرور بأنها مخفية.</translation>
    </message>
    <message>
        <source>Clear history (%1)</source>
        <translation>مسح السجل (%1)</translation>
    </message>
</context>
<context>
    <name>CustomActionRun</name>
    <message>
        <source>Running “%1”…</source>
        <translation>جارٍ تنفيذ «%1»…</translation>
    </message>
    <message>
        <source>“%1” failed (exit %2)</source>
        <translation>فشل «%1» (رمز الخروج %2)</translation>
    </message>
    <message>
        <source>“%1” finished</source>
        <translation>اكتمل «%1»</translation>
    </message>
    <message numerus="yes">
        <source>“%1” finished (%n new)</source>
        <translation>
            <numerusform>اكتمل «%1» (لا جديد)</numerusform>
            <numerusform>اكتمل «%1» (واحد جديد)</numerusform>
            <numerusform>اكتمل «%1» (اثنان جديدان)</numerusform>
            <numerusform>اكتمل «%1» (%n جديدة)</numerusform>
            <numerusform>اكتمل «%1» (%n جديدًا)</numerusform>
            <numerusform>اكتمل «%1» (%n جديد)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” stopped</source>
        <translation>أُوقف «%1»</translation>
    </message>
</context>
<context>
    <name>DragAllHandle</name>
    <message>
        <source>Drag all</source>
        <translation>سحب الكل</translation>
    </message>
    <message>
        <source>Drag all (or selected) items out at once</source>
        <translation>اسحب كل العناصر (أو المحددة) دفعة واحدة</translation>
    </message>
</context>
<context>
    <name>DrawerDropTarget</name>
    <message>
        <source>Couldn’t add that</source>
        <translation>تعذّرت الإضافة</translation>
    </message>
</context>
<context>
    <name>DrawerEntries</name>
    <message>
        <source>Folder</source>
        <translation>مجلد</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ملف</translation>
    </message>
</context>
<context>
    <name>DrawerModel</name>
    <message>
        <source>Moving…</source>
        <translation>جارٍ النقل…</translation>
    </message>
    <message>
        <source>Copying…</source>
        <translation>جارٍ النسخ…</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>فتح مجلد</translation>
    </message>
    <message>
        <source>Pick a folder to open under your shelf</source>
        <translation>اختر مجلدًا لفتحه أسفل رفك</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>اختيار مجلد</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>جارٍ نقل عنصر واحد…</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
            <numerusform>جارٍ نقل %n عناصر…</numerusform>
            <numerusform>جارٍ نقل %n عنصرًا…</numerusform>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
        </translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>جارٍ نسخ عنصر واحد…</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
            <numerusform>جارٍ نسخ %n عناصر…</numerusform>
            <numerusform>جارٍ نسخ %n عنصرًا…</numerusform>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DrawerView</name>
    <message>
        <source>Lumbrel Drawer</source>
        <translation>درج Lumbrel</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>فتح في مدير الملفات</translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>إغلاق المجلد</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>اختيار مجلد آخر…</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 ← %2</translation>
    </message>
    <message>
        <source>This folder isn’t answering</source>
        <translation>هذا المجلد لا يستجيب</translation>
    </message>
    <message>
        <source>Its disk or network share doesn’t respond. Pick another one from the menu above.</source>
        <translation>لا يستجيب قرصه أو مشاركته الشبكية. اختر مجلدًا آخر من القائمة أعلاه.</translation>
    </message>
    <message>
        <source>This folder isn’t available</source>
        <translation>هذا المجلد غير متاح</translation>
    </message>
    <message>
        <source>Pick another one from the menu above.</source>
        <translation>اختر مجلدًا آخر من القائمة أعلاه.</translation>
    </message>
    <message>
        <source>This folder is empty</source>
        <translation>هذا المجلد فارغ</translation>
    </message>
    <message>
        <source>Drop files here to put them in it.</source>
        <translation>أفلت الملفات هنا لوضعها فيه.</translation>
    </message>
    <message>
        <source>Let go to move here</source>
        <translation>أفلت للنقل هنا</translation>
    </message>
    <message>
        <source>Let go to copy here  ·  hold Shift to move</source>
        <translation>أفلت للنسخ هنا  ·  اضغط Shift للنقل</translation>
    </message>
    <message>
        <source>Drop to copy here  ·  hold Shift to move</source>
        <translation>أفلت للنسخ هنا  ·  اضغط Shift مع الإفلات للنقل</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>إظهار في مدير الملفات</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Edit</source>
        <translation>تحرير</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>قص</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>لصق</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>تحديد الكل</translation>
    </message>
</context>
<context>
    <name>FileTransfer</name>
    <message numerus="yes">
        <source>Moved %n to %1</source>
        <translation>
            <numerusform>لم يُنقل شيء إلى %1</numerusform>
            <numerusform>نُقل واحد إلى %1</numerusform>
            <numerusform>نُقل اثنان إلى %1</numerusform>
            <numerusform>نُقلت %n إلى %1</numerusform>
            <numerusform>نُقل %n إلى %1</numerusform>
            <numerusform>نُقل %n إلى %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copied %n to %1</source>
        <translation>
            <numerusform>لم يُنسخ شيء إلى %1</numerusform>
            <numerusform>نُسخ واحد إلى %1</numerusform>
            <numerusform>نُسخ اثنان إلى %1</numerusform>
            <numerusform>نُسخت %n إلى %1</numerusform>
            <numerusform>نُسخ %n إلى %1</numerusform>
            <numerusform>نُسخ %n إلى %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>لا شيء موجود مسبقًا</numerusform>
            <numerusform>واحد موجود مسبقًا</numerusform>
            <numerusform>اثنان موجودان مسبقًا</numerusform>
            <numerusform>%n موجودة مسبقًا</numerusform>
            <numerusform>%n موجودًا مسبقًا</numerusform>
            <numerusform>%n موجود مسبقًا</numerusform>
        </translation>
    </message>
    <message>
        <source>Already in %1</source>
        <translation>موجود مسبقًا في %1</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t move %n</source>
        <translation>
            <numerusform>لم يتعذر نقل أي شيء</numerusform>
            <numerusform>تعذّر نقل واحد</numerusform>
            <numerusform>تعذّر نقل اثنين</numerusform>
            <numerusform>تعذّر نقل %n</numerusform>
            <numerusform>تعذّر نقل %n</numerusform>
            <numerusform>تعذّر نقل %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t copy %n</source>
        <translation>
            <numerusform>لم يتعذر نسخ أي شيء</numerusform>
            <numerusform>تعذّر نسخ واحد</numerusform>
            <numerusform>تعذّر نسخ اثنين</numerusform>
            <numerusform>تعذّر نسخ %n</numerusform>
            <numerusform>تعذّر نسخ %n</numerusform>
            <numerusform>تعذّر نسخ %n</numerusform>
        </translation>
    </message>
    <message>
        <source>. </source>
        <comment>between the sentences of a summary</comment>
        <translation>، </translation>
    </message>
    <message numerus="yes">
        <source>%n left behind (changed meanwhile)</source>
        <translation>
            <numerusform>لم يُترك شيء</numerusform>
            <numerusform>تُرك واحد (تغيّر في الأثناء)</numerusform>
            <numerusform>تُرك اثنان (تغيّرا في الأثناء)</numerusform>
            <numerusform>تُرك %n (تغيّرت في الأثناء)</numerusform>
            <numerusform>تُرك %n (تغيّرت في الأثناء)</numerusform>
            <numerusform>تُرك %n (تغيّرت في الأثناء)</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>أُوقف</translation>
    </message>
</context>
<context>
    <name>FloatingPanel</name>
    <message>
        <source>Lumbrel Shelf</source>
        <translation>رف Lumbrel</translation>
    </message>
</context>
<context>
    <name>GeneralPrefs</name>
    <message>
        <source>Launch at login</source>
        <translation>التشغيل عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Open a shelf when I shake the cursor while dragging</source>
        <translation>فتح رف عند هزّ المؤشر أثناء السحب</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>منخفضة</translation>
    </message>
    <message>
        <source>High</source>
        <translation>عالية</translation>
    </message>
    <message>
        <source>Shake sensitivity</source>
        <translation>حساسية الهزّ</translation>
    </message>
    <message>
        <source>Open the shelf</source>
        <translation>فتح الرف</translation>
    </message>
    <message>
        <source>Shelf size: %1</source>
        <translation>حجم الرف: %1</translation>
    </message>
    <message>
        <source>Shelf size</source>
        <translation>حجم الرف</translation>
    </message>
    <message>
        <source>Close an unused shelf</source>
        <translation>إغلاق الرف غير المستخدم</translation>
    </message>
    <message>
        <source>Global shortcut Ctrl+Alt+Space shows/hides shelves</source>
        <translation>الاختصار العام Ctrl+Alt+Space يُظهر الرفوف أو يخفيها</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>اختيار…</translation>
    </message>
    <message>
        <source>Choose the quick destination folder</source>
        <translation>اختيار مجلد الوجهة السريعة</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Clear the quick destination folder</source>
        <translation>مسح مجلد الوجهة السريعة</translation>
    </message>
    <message>
        <source>Quick destination folder</source>
        <translation>مجلد الوجهة السريعة</translation>
    </message>
    <message>
        <source>When set, shelf items get a “Send to &lt;folder&gt;” action. Point it at a synced folder (Nextcloud, Dropbox, a network share) to “upload”.</source>
        <translation>عند تعيينه، تحصل عناصر الرف على إجراء «إرسال إلى &lt;المجلد&gt;». اختر مجلدًا متزامنًا (Nextcloud أو Dropbox أو مشاركة شبكية) لـ«الرفع».</translation>
    </message>
    <message>
        <source>Opens after about 3 shakes.</source>
        <translation>يُفتح بعد نحو 3 هزّات.</translation>
    </message>
    <message>
        <source>Opens after 2 to 3 short shakes.</source>
        <translation>يُفتح بعد 2 إلى 3 هزّات قصيرة.</translation>
    </message>
    <message>
        <source>Opens after about 2 short shakes.</source>
        <translation>يُفتح بعد نحو هزّتين قصيرتين.</translation>
    </message>
    <message>
        <source>As soon as I let go</source>
        <translation>بمجرد الإفلات</translation>
    </message>
    <message>
        <source>After 3 seconds</source>
        <translation>بعد 3 ثوانٍ</translation>
    </message>
    <message>
        <source>After 10 seconds</source>
        <translation>بعد 10 ثوانٍ</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>أبدًا</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>غير معيّن</translation>
    </message>
    <message>
        <source>Couldn’t change the autostart entry: </source>
        <translation>تعذّر تغيير مدخل التشغيل التلقائي: </translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>اختيار</translation>
    </message>
    <message>
        <source>Taken by another program</source>
        <translation>يستخدمه برنامج آخر</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>نسخ الأمر «%1»</translation>
    </message>
    <message>
        <source>Choose a Folder</source>
        <translation>اختيار مجلد</translation>
    </message>
</context>
<context>
    <name>GlobalHotKey</name>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>key %1</source>
        <translation>المفتاح %1</translation>
    </message>
</context>
<context>
    <name>ImageProcessing</name>
    <message>
        <source>Processing 1 image…</source>
        <translation>جارٍ معالجة صورة واحدة…</translation>
    </message>
    <message numerus="yes">
        <source>Processing %n images…</source>
        <translation>
            <numerusform>لا صور للمعالجة…</numerusform>
            <numerusform>جارٍ معالجة صورة واحدة…</numerusform>
            <numerusform>جارٍ معالجة صورتين…</numerusform>
            <numerusform>جارٍ معالجة %n صور…</numerusform>
            <numerusform>جارٍ معالجة %n صورة…</numerusform>
            <numerusform>جارٍ معالجة %n صورة…</numerusform>
        </translation>
    </message>
    <message>
        <source>Image processing failed</source>
        <translation>فشلت معالجة الصورة</translation>
    </message>
    <message>
        <source>Created 1 image</source>
        <translation>أُنشئت صورة واحدة</translation>
    </message>
    <message numerus="yes">
        <source>Created %n images</source>
        <translation>
            <numerusform>لم تُنشأ أي صورة</numerusform>
            <numerusform>أُنشئت صورة واحدة</numerusform>
            <numerusform>أُنشئت صورتان</numerusform>
            <numerusform>أُنشئت %n صور</numerusform>
            <numerusform>أُنشئت %n صورة</numerusform>
            <numerusform>أُنشئت %n صورة</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InfoPages</name>
    <message>
        <source>About the app</source>
        <translation>عن التطبيق</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>شروط الاستخدام</translation>
    </message>
    <message>
        <source>Privacy (GDPR)</source>
        <translation>الخصوصية (GDPR)</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>حقوق النشر</translation>
    </message>
    <message>
        <source>Legal Notices</source>
        <translation>إشعارات قانونية</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>About Lumbrel</source>
        <translation>عن Lumbrel</translation>
    </message>
    <message>
        <source>Page text</source>
        <translation>نص الصفحة</translation>
    </message>
</context>
<context>
    <name>ItemGrid</name>
    <message>
        <source>Items on this shelf</source>
        <translation>عناصر هذا الرف</translation>
    </message>
</context>
<context>
    <name>JobStrip</name>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks…</source>
        <translation>
            <numerusform>لا مهام…</numerusform>
            <numerusform>مهمة واحدة…</numerusform>
            <numerusform>مهمتان…</numerusform>
            <numerusform>%n مهام…</numerusform>
            <numerusform>%n مهمة…</numerusform>
            <numerusform>%n مهمة…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LegalText</name>
    <message>
        <source>Version %1</source>
        <translation>الإصدار %1</translation>
    </message>
    <message>
        <source>Lumbrel gives your files a place to wait while you move them. Start dragging a file, shake the pointer, and a shelf appears; drop the file there, go where it belongs, and drag it out again. Shelves also take text and links, remember what you copied, and hold a folder&apos;s contents in a drawer.

## Where to find it

Lumbrel lives in your panel&apos;s tray. Its menu opens new shelves, shows the clipboard history and leads to the preferences. **Ctrl+Alt+Space** shows or hides every shelf.

## Free software

Lumbrel is free software under the GNU General Public License, version 3 or any later version. You may use, study, share and change it; see *Copyright* and *Legal Notices*.</source>
        <translation>يمنح Lumbrel ملفاتك مكانًا تنتظر فيه ريثما تنقلها. ابدأ بسحب ملف، وهُزّ المؤشر، فيظهر رف؛ أفلت الملف عليه، واذهب إلى حيث ينبغي أن يكون، ثم اسحبه من جديد. تقبل الرفوف أيضًا النصوص والروابط، وتتذكر ما نسخته، وتعرض محتوى مجلد في درج.

## أين تجده

يقيم Lumbrel في منطقة الإشعارات بلوحتك. تفتح قائمته رفوفًا جديدة، وتعرض سجل الحافظة، وتقود إلى التفضيلات. يُظهر **Ctrl+Alt+Space** كل الرفوف أو يخفيها.

## برنامج حر

Lumbrel برنامج حر بموجب رخصة جنو العمومية، الإصدار 3 أو أي إصدار لاحق. يحق لك استخدامه ودراسته ومشاركته وتعديله؛ انظر *حقوق النشر* و*إشعارات قانونية*.</translation>
    </message>
    <message>
        <source># Terms of Use

Lumbrel is licensed to you under the **GNU General Public License, version 3 or (at your option) any later version** (GPL-3.0-or-later). Those terms are the only ones: there is no account, no sign-up and nothing to accept beyond them.

## Using it

You may run Lumbrel for any purpose, on as many computers as you like.

## Sharing and changing it

You may give copies to others and change the program. When you pass on Lumbrel or a changed version, the GPL asks you to pass on its source code under the same licence. The full text is in the file LICENSE that comes with the program, and at &lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.

## No warranty

Lumbrel is distributed in the hope that it will be useful, but **without any warranty**; without even the implied warranty of merchantability or fitness for a particular purpose. Shelves hold references to your files, and actions you start from a shelf (copy, move, zip, your own commands) change files on your disk: keep backups of what matters.</source>
        <translation># شروط الاستخدام

يُرخَّص لك Lumbrel بموجب **رخصة جنو العمومية، الإصدار 3 أو (حسب اختيارك) أي إصدار لاحق** (GPL-3.0-or-later). هذه هي الشروط الوحيدة: لا حساب ولا تسجيل ولا شيء آخر عليك قبوله.

## الاستخدام

يحق لك تشغيل Lumbrel لأي غرض، وعلى أي عدد من الحواسيب.

## المشاركة والتعديل

يحق لك إعطاء نسخ للآخرين وتعديل البرنامج. عندما تنقل Lumbrel أو نسخة معدّلة منه، تطلب منك الرخصة أن تنقل شيفرته المصدرية بالرخصة نفسها. النص الكامل موجود في الملف LICENSE المرفق بالبرنامج، وعلى &lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.

## لا ضمان

يُوزَّع Lumbrel على أمل أن يكون مفيدًا، لكن **دون أي ضمان**؛ ولا حتى الضمان الضمني لقابلية التسويق أو الملاءمة لغرض معيّن. تحمل الرفوف إشارات إلى ملفاتك، والإجراءات التي تبدؤها من رف (النسخ والنقل والضغط وأوامرك الخاصة) تغيّر ملفات على قرصك: احتفظ بنسخ احتياطية لما يهمك.</translation>
    </message>
    <message>
        <source>The only connection Lumbrel makes on its own is the **update check**: now and then it downloads the small file at %1 to learn of a newer version. That request carries no identifier and no data of yours; like any web request it shows the server your network address.</source>
        <translation>الاتصال الوحيد الذي يجريه Lumbrel من تلقاء نفسه هو **التحقق من التحديثات**: يُنزّل بين حين وآخر الملف الصغير الموجود في %1 ليعرف إن كان هناك إصدار أحدث. لا يحمل هذا الطلب أي مُعرّف ولا أيًّا من بياناتك؛ وكأي طلب ويب فإنه يُظهر للخادم عنوان شبكتك.</translation>
    </message>
    <message>
        <source># Privacy (GDPR)

Lumbrel runs entirely on your computer. It has no account, no analytics and no advertising, and it sends nothing about you or your files anywhere.

## The network

</source>
        <translation># الخصوصية (GDPR)

يعمل Lumbrel بالكامل على حاسوبك. لا حساب فيه ولا تحليلات ولا إعلانات، ولا يرسل أي شيء عنك أو عن ملفاتك إلى أي مكان.

## الشبكة

</translation>
    </message>
    <message>
        <source>

## What stays on your computer

• The **clipboard history** lives in memory only and is gone when Lumbrel quits; copied images are cached as files in your data folder (~/.local/share/Lumbrel) until they leave the history. Items that password managers flag as concealed are never recorded.
• **Shelves** are saved in your data folder so they come back after a restart.
• **Preferences** are kept in ~/.config/Lumbrel/Lumbrel.conf, and launch at login is the file ~/.config/autostart/lumbrel.desktop.

## Sharing

When you choose to send or share items, Lumbrel hands them to the program you picked (your mail program, KDE Connect) and nothing else. Your own custom actions run the commands you wrote.

## Your rights

As no personal data reaches us, there is nothing we hold that you would need to ask for, correct or delete. Everything Lumbrel keeps is in the folders above, under your control.</source>
        <translation>

## ما يبقى على حاسوبك

• يبقى **سجل الحافظة** في الذاكرة فقط ويزول عند إنهاء Lumbrel؛ تُخزَّن الصور المنسوخة مؤقتًا ملفاتٍ في مجلد بياناتك (~/.local/share/Lumbrel) إلى أن تخرج من السجل. لا تُسجَّل أبدًا العناصر التي تُعلّمها برامج إدارة كلمات المرور بأنها مخفية.
• تُحفظ **الرفوف** في مجلد بياناتك لتعود بعد إعادة التشغيل.
• تُحفظ **التفضيلات** في ~/.config/Lumbrel/Lumbrel.conf، والتشغيل عند تسجيل الدخول هو الملف ~/.config/autostart/lumbrel.desktop.

## المشاركة

عندما تختار إرسال عناصر أو مشاركتها، يسلّمها Lumbrel إلى البرنامج الذي اخترته (برنامج البريد لديك، KDE Connect) ولا شيء غيره. تنفّذ إجراءاتك المخصصة الأوامر التي كتبتها.

## حقوقك

بما أنه لا تصلنا أي بيانات شخصية، فليس لدينا ما قد تحتاج إلى طلبه أو تصحيحه أو حذفه. كل ما يحتفظ به Lumbrel موجود في المجلدات المذكورة أعلاه، تحت سيطرتك.</translation>
    </message>
    <message>
        <source># Copyright

Copyright © the Lumbrel authors.

This program is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version.

This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more details.

You should have received a copy of the GNU General Public License along with this program (the file LICENSE). If not, see &lt;https://www.gnu.org/licenses/&gt;.

## Symbols

The symbols in Lumbrel&apos;s menus and windows are drawn for Lumbrel and are part of it, under the same licence. File and folder icons come from your desktop&apos;s icon theme.</source>
        <translation># حقوق النشر

حقوق النشر © مؤلفو Lumbrel.

هذا البرنامج برنامج حر: يمكنك إعادة توزيعه و/أو تعديله وفق شروط رخصة جنو العمومية كما نشرتها مؤسسة البرمجيات الحرة، إما الإصدار 3 من الرخصة أو (حسب اختيارك) أي إصدار لاحق.

يُوزَّع هذا البرنامج على أمل أن يكون مفيدًا، لكن دون أي ضمان؛ ولا حتى الضمان الضمني لقابلية التسويق أو الملاءمة لغرض معيّن. راجع رخصة جنو العمومية لمزيد من التفاصيل.

يُفترض أنك تلقيت نسخة من رخصة جنو العمومية مع هذا البرنامج (الملف LICENSE). وإن لم يكن، فانظر &lt;https://www.gnu.org/licenses/&gt;.

## الرموز

رُسمت الرموز في قوائم Lumbrel ونوافذه من أجل Lumbrel وهي جزء منه، بالرخصة نفسها. تأتي أيقونات الملفات والمجلدات من سمة الأيقونات في سطح مكتبك.</translation>
    </message>
    <message>
        <source># Legal Notices

Lumbrel is built on free software. The libraries it links, and their licences:

## Application framework

• **Qt 6** (Core, Gui, Widgets, Network, D-Bus): GNU LGPL 3.0, or GPL 2.0 or 3.0 — &lt;https://www.qt.io/licensing/&gt;
• **libxcb** and the X11 libraries (libX11, libXau, libXdmcp, xcb-util-keysyms): MIT/X11 licence
• **D-Bus** (libdbus): Academic Free License 2.1 or GNU GPL 2.0 or later
• **GLib**: GNU LGPL 2.1 or later
• **FreeType**: FreeType License or GNU GPL 2.0; **HarfBuzz**: MIT (Old MIT); **Fontconfig**: MIT licence
• **ICU**: Unicode License; **PCRE2**: BSD 3-Clause; **double-conversion**: BSD 3-Clause; **md4c**: MIT licence

## Pictures and archives

• **libvips**: GNU LGPL 2.1 or later
• **libheif**: GNU LGPL 3.0 or later, with **libde265** (GNU LGPL 3.0 or later) and **x265** (GNU GPL 2.0 or later), **libaom** and **dav1d** (BSD 2-Clause)
• **libjpeg-turbo**: IJG License and BSD 3-Clause; **libpng**: libpng License; **libwebp**: BSD 3-Clause; **libtiff**: libtiff License; **OpenJPEG**: BSD 2-Clause
• **Little CMS**: MIT licence; **libexif**: GNU LGPL 2.1 or later; **librsvg**: GNU LGPL 2.1 or later; **Poppler**: GNU GPL 2.0 or 3.0; **cgif**: MIT licence; **libimagequant**: GNU GPL 3.0 or later; **FFTW**: GNU GPL 2.0 or later; **ORC**: BSD 2-Clause
• **libdeflate**: MIT licence
• **zlib**: zlib License; **liblzma**: public domain (0BSD); **bzip2**: bzip2 License; **LZ4**: BSD 2-Clause; **Brotli**: MIT licence

## The whole

Lumbrel itself is GPL-3.0-or-later, which is compatible with each licence above. The copyright notices and full licence texts of these libraries come with your system, in /usr/share/doc/&lt;package&gt;/copyright.</source>
        <translation># إشعارات قانونية

بُني Lumbrel على برمجيات حرة. المكتبات التي يرتبط بها، ورخصها:

## إطار التطبيق

• **Qt 6** (Core, Gui, Widgets, Network, D-Bus): GNU LGPL 3.0, أو GPL 2.0 أو 3.0 — &lt;https://www.qt.io/licensing/&gt;
• **libxcb** و مكتبات X11 (libX11, libXau, libXdmcp, xcb-util-keysyms): MIT/X11 رخصة
• **D-Bus** (libdbus): Academic Free License 2.1 أو GNU GPL 2.0 أو أحدث
• **GLib**: GNU LGPL 2.1 أو أحدث
• **FreeType**: FreeType License أو GNU GPL 2.0; **HarfBuzz**: MIT (Old MIT); **Fontconfig**: MIT رخصة
• **ICU**: Unicode License; **PCRE2**: BSD 3-Clause; **double-conversion**: BSD 3-Clause; **md4c**: MIT رخصة

## الصور والأرشيفات

• **libvips**: GNU LGPL 2.1 أو أحدث
• **libheif**: GNU LGPL 3.0 أو أحدث, مع **libde265** (GNU LGPL 3.0 أو أحدث) و **x265** (GNU GPL 2.0 أو أحدث), **libaom** و **dav1d** (BSD 2-Clause)
• **libjpeg-turbo**: IJG License و BSD 3-Clause; **libpng**: libpng License; **libwebp**: BSD 3-Clause; **libtiff**: libtiff License; **OpenJPEG**: BSD 2-Clause
• **Little CMS**: MIT رخصة; **libexif**: GNU LGPL 2.1 أو أحدث; **librsvg**: GNU LGPL 2.1 أو أحدث; **Poppler**: GNU GPL 2.0 أو 3.0; **cgif**: MIT رخصة; **libimagequant**: GNU GPL 3.0 أو أحدث; **FFTW**: GNU GPL 2.0 أو أحدث; **ORC**: BSD 2-Clause
• **libdeflate**: MIT رخصة
• **zlib**: zlib License; **liblzma**: ملكية عامة (0BSD); **bzip2**: bzip2 License; **LZ4**: BSD 2-Clause; **Brotli**: MIT رخصة

## المجمل

Lumbrel نفسه مرخّص بـ GPL-3.0-or-later، وهي متوافقة مع كل رخصة مما سبق. تأتي إشعارات حقوق النشر والنصوص الكاملة لرخص هذه المكتبات مع نظامك، في /usr/share/doc/&lt;الحزمة&gt;/copyright.</translation>
    </message>
    <message>
        <source>This copy of Lumbrel has no update feed configured, so it **never connects to the network** on its own. New versions come from your system&apos;s package manager, with its other updates.</source>
        <translation>لم تُعدّ لهذه النسخة من Lumbrel أي مصدر للتحديثات، لذا **لا تتصل بالشبكة أبدًا** من تلقاء نفسها. تأتي الإصدارات الجديدة من مدير الحزم في نظامك مع تحديثاته الأخرى.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Some settings could not be read</source>
        <translation>تعذّرت قراءة بعض الإعدادات</translation>
    </message>
    <message>
        <source>The settings that could be read are kept. The settings file as it was is kept as “%1”.</source>
        <translation>احتُفظ بالإعدادات التي أمكنت قراءتها، وحُفظ ملف الإعدادات كما كان باسم «%1».</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>New Shelf</source>
        <translation>رف جديد</translation>
    </message>
    <message>
        <source>New Shelf from Clipboard</source>
        <translation>رف جديد من الحافظة</translation>
    </message>
    <message>
        <source>Reopen Closed Shelf</source>
        <translation>إعادة فتح الرف المغلق</translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation>سجل الحافظة</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Nothing copied yet</source>
        <translation>لم يُنسخ شيء بعد</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>التحقق من التحديثات…</translation>
    </message>
    <message>
        <source>About, Terms &amp; Privacy</source>
        <translation>حول، الشروط والخصوصية</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>التفضيلات…</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>كيف يعمل</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Update available: version %1</source>
        <translation>يتوفر تحديث: الإصدار %1</translation>
    </message>
    <message>
        <source>Show / Hide Shelves</source>
        <translation>إظهار / إخفاء الرفوف</translation>
    </message>
    <message>
        <source>%1  (%2)</source>
        <comment>a command and the keys that give it</comment>
        <translation>%1  (%2)</translation>
    </message>
</context>
<context>
    <name>MenuPopup</name>
    <message>
        <source>Lumbrel</source>
        <translation>Lumbrel</translation>
    </message>
</context>
<context>
    <name>PortalHotKeys</name>
    <message>
        <source>Show or hide Lumbrel’s shelves</source>
        <translation>إظهار رفوف Lumbrel أو إخفاؤها</translation>
    </message>
</context>
<context>
    <name>Prefs</name>
    <message>
        <source>Right of the pointer</source>
        <translation>يمين المؤشر</translation>
    </message>
    <message>
        <source>Left of the pointer</source>
        <translation>يسار المؤشر</translation>
    </message>
    <message>
        <source>Above the pointer</source>
        <translation>فوق المؤشر</translation>
    </message>
    <message>
        <source>Below the pointer</source>
        <translation>تحت المؤشر</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>صغير</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>كبير</translation>
    </message>
</context>
<context>
    <name>QtAlerts</name>
    <message>
        <source>Lumbrel</source>
        <translation>Lumbrel</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>SessionNote</name>
    <message>
        <source>Under Wayland, Ctrl+Alt+Space works only while a Lumbrel or X11 window is focused; to use it everywhere, give the command “%1” a shortcut in your desktop’s keyboard settings.</source>
        <translation>في Wayland، لا يعمل Ctrl+Alt+Space إلا عندما تكون نافذة من Lumbrel أو نافذة X11 في التركيز؛ ولاستخدامه في كل مكان، أعطِ الأمر «%1» اختصارًا في إعدادات لوحة المفاتيح بسطح مكتبك.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icon: bring your shelves back with Ctrl+Alt+Space or the command “%1”.</source>
        <translation>لا يعرض سطح المكتب هذا أيقونة في منطقة الإشعارات: أعد رفوفك بـ Ctrl+Alt+Space أو بالأمر «%1».</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Lumbrel Preferences</source>
        <translation>تفضيلات Lumbrel</translation>
    </message>
    <message>
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>الحافظة</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>الإجراءات</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message>
        <source>Couldn’t add that: %1</source>
        <translation>تعذّرت الإضافة: %1</translation>
    </message>
    <message>
        <source>That image is no longer available</source>
        <translation>لم تعد هذه الصورة متاحة</translation>
    </message>
    <message>
        <source>Couldn’t add a file: its name is not valid UTF-8</source>
        <translation>تعذّرت إضافة ملف: اسمه ليس UTF-8 صالحًا</translation>
    </message>
    <message numerus="yes">
        <source>Couldn’t add %n files: their names are not valid UTF-8</source>
        <translation>
            <numerusform>لم يتعذر إضافة أي ملف</numerusform>
            <numerusform>تعذّرت إضافة ملف واحد: اسمه ليس UTF-8 صالحًا</numerusform>
            <numerusform>تعذّرت إضافة ملفين: اسماهما ليسا UTF-8 صالحًا</numerusform>
            <numerusform>تعذّرت إضافة %n ملفات: أسماؤها ليست UTF-8 صالحًا</numerusform>
            <numerusform>تعذّرت إضافة %n ملفًا: أسماؤها ليست UTF-8 صالحًا</numerusform>
            <numerusform>تعذّرت إضافة %n ملف: أسماؤها ليست UTF-8 صالحًا</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShelfActions</name>
    <message>
        <source>Copied 1 item to %1</source>
        <translation>نُسخ عنصر واحد إلى %1</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items to %1</source>
        <translation>
            <numerusform>لم يُنسخ أي عنصر إلى %1</numerusform>
            <numerusform>نُسخ عنصر واحد إلى %1</numerusform>
            <numerusform>نُسخ عنصران إلى %1</numerusform>
            <numerusform>نُسخت %n عناصر إلى %1</numerusform>
            <numerusform>نُسخ %n عنصرًا إلى %1</numerusform>
            <numerusform>نُسخ %n عنصر إلى %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Moving…</source>
        <translation>جارٍ النقل…</translation>
    </message>
    <message>
        <source>Copy Here</source>
        <translation>نسخ هنا</translation>
    </message>
    <message>
        <source>Move Here</source>
        <translation>نقل هنا</translation>
    </message>
    <message>
        <source>Zipping…</source>
        <translation>جارٍ الضغط…</translation>
    </message>
    <message>
        <source>Zip failed</source>
        <translation>فشل الضغط</translation>
    </message>
    <message>
        <source>Created %1</source>
        <translation>أُنشئ %1</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the question</comment>
        <translation>إعادة التسمية</translation>
    </message>
    <message>
        <source>A renamed copy replaces this item on the shelf. The original file is untouched.</source>
        <translation>تحلّ نسخة بالاسم الجديد محل هذا العنصر على الرف. يبقى الملف الأصلي كما هو.</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>the button</comment>
        <translation>إعادة التسمية</translation>
    </message>
    <message>
        <source>Rename failed: %1</source>
        <translation>فشلت إعادة التسمية: %1</translation>
    </message>
    <message>
        <source>Copied 1 item</source>
        <translation>نُسخ عنصر واحد</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n items</source>
        <translation>
            <numerusform>لم يُنسخ أي عنصر</numerusform>
            <numerusform>نُسخ عنصر واحد</numerusform>
            <numerusform>نُسخ عنصران</numerusform>
            <numerusform>نُسخت %n عناصر</numerusform>
            <numerusform>نُسخ %n عنصرًا</numerusform>
            <numerusform>نُسخ %n عنصر</numerusform>
        </translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Sharing failed</source>
        <translation>فشلت المشاركة</translation>
    </message>
    <message>
        <source>Sending is unavailable for these items</source>
        <translation>الإرسال غير متاح لهذه العناصر</translation>
    </message>
    <message>
        <source>Copy to Folder</source>
        <translation>نسخ إلى مجلد</translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <translation>نقل إلى مجلد</translation>
    </message>
    <message>
        <source>Not renamed: the name is empty</source>
        <translation>لم تتم إعادة التسمية: الاسم فارغ</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain “/”</source>
        <translation>لم تتم إعادة التسمية: لا يمكن أن يحتوي الاسم على «/»</translation>
    </message>
    <message>
        <source>Not renamed: a name can’t contain a null character</source>
        <translation>لم تتم إعادة التسمية: لا يمكن أن يحتوي الاسم على محرف فارغ</translation>
    </message>
    <message>
        <source>Not renamed: “%1” is not a file name</source>
        <translation>لم تتم إعادة التسمية: «%1» ليس اسم ملف</translation>
    </message>
    <message>
        <source>. </source>
        <comment>between two sentences</comment>
        <translation>. </translation>
    </message>
    <message>
        <source>Install KDE Connect and pair a phone to send files</source>
        <translation>ثبّت KDE Connect واقرن هاتفًا لإرسال الملفات</translation>
    </message>
    <message>
        <source>Copying 1 item…</source>
        <translation>جارٍ نسخ عنصر واحد…</translation>
    </message>
    <message numerus="yes">
        <source>Copying %n items…</source>
        <translation>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
            <numerusform>جارٍ نسخ %n عناصر…</numerusform>
            <numerusform>جارٍ نسخ %n عنصرًا…</numerusform>
            <numerusform>جارٍ نسخ %n عنصر…</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>أُوقف</translation>
    </message>
    <message>
        <source>Moving 1 item…</source>
        <translation>جارٍ نقل عنصر واحد…</translation>
    </message>
    <message numerus="yes">
        <source>Moving %n items…</source>
        <translation>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
            <numerusform>جارٍ نقل %n عناصر…</numerusform>
            <numerusform>جارٍ نقل %n عنصرًا…</numerusform>
            <numerusform>جارٍ نقل %n عنصر…</numerusform>
        </translation>
    </message>
    <message>
        <source>Zip stopped</source>
        <translation>أُوقف الضغط</translation>
    </message>
    <message>
        <source>Zipping 1 item…</source>
        <translation>جارٍ ضغط عنصر واحد…</translation>
    </message>
    <message numerus="yes">
        <source>Zipping %n items…</source>
        <translation>
            <numerusform>جارٍ ضغط %n عنصر…</numerusform>
            <numerusform>جارٍ ضغط %n عنصر…</numerusform>
            <numerusform>جارٍ ضغط %n عنصر…</numerusform>
            <numerusform>جارٍ ضغط %n عناصر…</numerusform>
            <numerusform>جارٍ ضغط %n عنصرًا…</numerusform>
            <numerusform>جارٍ ضغط %n عنصر…</numerusform>
        </translation>
    </message>
    <message>
        <source>Rename stopped</source>
        <translation>أُوقفت إعادة التسمية</translation>
    </message>
    <message>
        <source>Renaming “%1”…</source>
        <translation>جارٍ تغيير اسم «%1»…</translation>
    </message>
    <message>
        <source>Image processing stopped</source>
        <translation>أُوقفت معالجة الصور</translation>
    </message>
    <message>
        <source>Rename failed: the name is too long (at most %1 bytes)</source>
        <translation>فشلت إعادة التسمية: الاسم طويل جدًا (%1 بايت على الأكثر)</translation>
    </message>
</context>
<context>
    <name>ShelfItemModel</name>
    <message>
        <source>File</source>
        <translation>ملف</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>نص</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>رابط</translation>
    </message>
</context>
<context>
    <name>ShelfPaste</name>
    <message>
        <source>Couldn’t add that: it is larger than %1 MB</source>
        <translation>تعذّرت الإضافة: الحجم أكبر من %1 ميغابايت</translation>
    </message>
</context>
<context>
    <name>ShelfView</name>
    <message>
        <source>Files, photos, text or links.</source>
        <translation>ملفات أو صور أو نصوص أو روابط.</translation>
    </message>
    <message>
        <source>Files, photos, text or links. They wait here until you drag them where you want.</source>
        <translation>ملفات أو صور أو نصوص أو روابط. تنتظر هنا حتى تسحبها إلى حيث تريد.</translation>
    </message>
    <message>
        <source>Close this shelf (your files are not deleted)</source>
        <translation>إغلاق هذا الرف (لن تُحذف ملفاتك)</translation>
    </message>
    <message>
        <source>Add what you last copied</source>
        <translation>إضافة آخر ما نسخته</translation>
    </message>
    <message>
        <source>New shelf</source>
        <translation>رف جديد</translation>
    </message>
    <message>
        <source>Changed your mind? Just let go, or press Esc.</source>
        <translation>غيّرت رأيك؟ أفلت فقط أو اضغط Esc.</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>نسخ إلى الحافظة</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>مشاركة…</translation>
    </message>
    <message>
        <source>Send everything (or just the selected items) to your phone or another device</source>
        <translation>إرسال الكل (أو العناصر المحددة فقط) إلى هاتفك أو جهاز آخر</translation>
    </message>
    <message>
        <source>Compress into a zip file</source>
        <translation>ضغط في ملف zip</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>مزيد من الإجراءات</translation>
    </message>
    <message>
        <source>Take the selected items off the shelf (files are not deleted)</source>
        <translation>إزالة العناصر المحددة من الرف (لن تُحذف الملفات)</translation>
    </message>
    <message>
        <source>Empty this shelf (files are not deleted)</source>
        <translation>تفريغ هذا الرف (لن تُحذف الملفات)</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>رف</translation>
    </message>
    <message>
        <source>Shelf · %1</source>
        <translation>رف · %1</translation>
    </message>
    <message>
        <source>Shelf, empty</source>
        <translation>رف، فارغ</translation>
    </message>
    <message numerus="yes">
        <source>Shelf · %n items</source>
        <translation>
            <numerusform>رف · لا عناصر</numerusform>
            <numerusform>رف · عنصر واحد</numerusform>
            <numerusform>رف · عنصران</numerusform>
            <numerusform>رف · %n عناصر</numerusform>
            <numerusform>رف · %n عنصرًا</numerusform>
            <numerusform>رف · %n عنصر</numerusform>
        </translation>
    </message>
    <message>
        <source>Close the folder</source>
        <translation>إغلاق المجلد</translation>
    </message>
    <message>
        <source>Open a folder under this shelf</source>
        <translation>فتح مجلد أسفل هذا الرف</translation>
    </message>
    <message>
        <source>Let go to add</source>
        <translation>أفلت للإضافة</translation>
    </message>
    <message>
        <source>Drop files here</source>
        <translation>أفلت الملفات هنا</translation>
    </message>
    <message>
        <source>Send all</source>
        <translation>إرسال الكل</translation>
    </message>
    <message>
        <source>Send %1</source>
        <translation>إرسال %1</translation>
    </message>
    <message>
        <source>Nothing to share with on this computer</source>
        <translation>لا يوجد ما تشارك معه على هذا الحاسوب</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Lumbrel</source>
        <translation>Lumbrel</translation>
    </message>
</context>
<context>
    <name>UpdateRequiredView</name>
    <message>
        <source>Please update Lumbrel to keep using it</source>
        <translation>يُرجى تحديث Lumbrel لمواصلة استخدامه</translation>
    </message>
    <message>
        <source>Get the new version</source>
        <translation>الحصول على الإصدار الجديد</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>1. Click Download and save the package.
2. Quit Lumbrel.
3. Install the package with your software installer.
4. Open Lumbrel again from your applications menu.</source>
        <translation>1. انقر «تنزيل» واحفظ الحزمة.
2. أنهِ Lumbrel.
3. ثبّت الحزمة بمثبّت البرامج لديك.
4. افتح Lumbrel مجددًا من قائمة التطبيقات.</translation>
    </message>
    <message>
        <source>Couldn’t check for updates</source>
        <translation>تعذّر التحقق من التحديثات</translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation>تحقّق من اتصالك بالإنترنت وحاول مجددًا.</translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation>لديك أحدث إصدار</translation>
    </message>
    <message>
        <source>Lumbrel %1 is the newest version.</source>
        <translation>Lumbrel %1 هو أحدث إصدار.</translation>
    </message>
    <message>
        <source>Please update Lumbrel</source>
        <translation>يُرجى تحديث Lumbrel</translation>
    </message>
    <message>
        <source>This version is too old to keep using. Version %1 is ready.

%2</source>
        <translation>هذا الإصدار أقدم من أن يُستخدم. الإصدار %1 جاهز.

%2</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>ليس الآن</translation>
    </message>
    <message>
        <source>Lumbrel %1 is available</source>
        <translation>Lumbrel %1 متاح</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>لاحقًا</translation>
    </message>
    <message>
        <source>this version is too old to keep using; please update Lumbrel to version %1 first</source>
        <translation>هذا الإصدار أقدم من أن يستمر استخدامه؛ يُرجى أولًا تحديث Lumbrel إلى الإصدار %1</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Welcome to Lumbrel</source>
        <translation>مرحبًا بك في Lumbrel</translation>
    </message>
    <message>
        <source>A place to park files while you move them</source>
        <translation>مكان تركن فيه الملفات ريثما تنقلها</translation>
    </message>
    <message>
        <source>1. Drag a file and shake it</source>
        <translation>1. اسحب ملفًا وهُزّه</translation>
    </message>
    <message>
        <source>Start dragging any file, then wiggle the mouse left and right. A shelf appears.</source>
        <translation>ابدأ بسحب أي ملف، ثم حرّك الفأرة يمينًا ويسارًا. يظهر رف.</translation>
    </message>
    <message>
        <source>2. Drop it on the shelf</source>
        <translation>2. أفلته على الرف</translation>
    </message>
    <message>
        <source>Add as many as you like, from different folders or apps.</source>
        <translation>أضف ما تشاء، من مجلدات أو تطبيقات مختلفة.</translation>
    </message>
    <message>
        <source>3. Drag it out where you want it</source>
        <translation>3. اسحبه إلى حيث تريد</translation>
    </message>
    <message>
        <source>Open the folder, email or chat and drag from the shelf. Use the stack button to drag everything at once.</source>
        <translation>افتح المجلد أو البريد أو المحادثة واسحب من الرف. استخدم زر الكومة لسحب كل شيء دفعة واحدة.</translation>
    </message>
    <message>
        <source>Show or hide your shelves any time</source>
        <translation>أظهر رفوفك أو أخفها في أي وقت</translation>
    </message>
    <message>
        <source>Press Ctrl + Alt + Space, or click the tray icon in your panel.</source>
        <translation>اضغط Ctrl + Alt + Space، أو انقر أيقونة Lumbrel في منطقة الإشعارات بلوحتك.</translation>
    </message>
    <message>
        <source>No permissions to set up</source>
        <translation>لا أذونات تحتاج إلى إعداد</translation>
    </message>
    <message>
        <source>Open Lumbrel when I log in</source>
        <translation>فتح Lumbrel عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Try it</source>
        <translation>جرّبه</translation>
    </message>
    <message>
        <source>Copy the Command “%1”</source>
        <translation>نسخ الأمر «%1»</translation>
    </message>
    <message>
        <source>Lumbrel needs no special permissions.</source>
        <translation>لا يحتاج Lumbrel إلى أي أذونات خاصة.</translation>
    </message>
</context>
<context>
    <name>X11DropContents</name>
    <message>
        <source>the program it came from is gone</source>
        <translation>البرنامج الذي جاء منه لم يعد موجودًا</translation>
    </message>
    <message>
        <source>the file name it offered is not usable</source>
        <translation>اسم الملف المعروض غير صالح للاستخدام</translation>
    </message>
    <message>
        <source>the program it came from did not save it</source>
        <translation>لم يحفظه البرنامج الذي جاء منه</translation>
    </message>
    <message>
        <source>no data came with it</source>
        <translation>لم تصل معه أي بيانات</translation>
    </message>
    <message>
        <source>the program it came from could not save it</source>
        <translation>لم يستطع البرنامج الذي جاء منه حفظه</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>حجمه أكبر من %1 ميغابايت</translation>
    </message>
</context>
<context>
    <name>XdgAutostart</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 مجلد.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ليس مجلدًا.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
</context>
</TS>
