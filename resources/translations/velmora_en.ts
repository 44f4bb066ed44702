<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>关于 Velmora</source>
        <translation>About Velmora</translation>
    </message>
    <message>
        <source>Velmora 1.0 版</source>
        <translation>Velmora version 1.0</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CAttrListModel</name>
    <message>
        <source>As written: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCompareModel</name>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>env var</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>attribute definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>relation attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bit timing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transmitters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frame format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cycle time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>byte order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>receivers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>multiplexing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>repetitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>initial value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>access nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>float</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>double</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unrestricted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read/write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>attribute %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCompareView</name>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap sides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare the other way round: the second file as the old side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy as Markdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Markdown...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was rejected: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a DBC file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 added, %2 removed, %3 changed, %4 renamed (%5 differences)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Markdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown (*.md);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDBCListView</name>
    <message>
        <source>DBC FILE NODE RECEIVE MSG AREA</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDBCTreeModel</name>
    <message>
        <source>%1 (shared)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also sent by this node; shown with its signals under %1, its first sender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDBCTreeView</name>
    <message>
        <source>DBC FILE NODE SEND MSG AREA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDisplayBus</name>
    <message>
        <source>CAN Bus</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDocTemplate</name>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>创建空文档失败。</source>
        <translation>Failed to create an empty document.</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>打开文档失败。

%1
%2</source>
        <translation>Failed to open the document.

%1
%2</translation>
    </message>
</context>
<context>
    <name>CDownView</name>
    <message>
        <source>PrjView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MsgView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SigView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEngineText</name>
    <message>
        <source>the file changed while it was read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 without a type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 without &apos;;&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_DEF_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_DEF_ %1 without a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_DEF_ for undefined attribute %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ %1 without a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ for undefined attribute %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ %1 with an unterminated value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ %1 without its object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ %1 for unknown node &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ %1 for unknown message %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ %1 for unknown environment variable &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_ %1 for unknown signal &apos;%2&apos; in message %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CM_ without text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CM_ %1 without its object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>message %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>environment variable &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; in message %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CM_ for %1 without text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CM_ %1 for unknown %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAL_ without signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAL_ for unknown environment variable &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAL_ for unknown signal &apos;%1&apos; in message %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ without signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ for &apos;%1&apos; without a value type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ for unknown signal &apos;%1&apos; in message %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ for &apos;%1&apos; with an unknown value type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more like it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EV_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EV_ &apos;%1&apos; names unknown node &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EV_ &apos;%1&apos; is incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EV_ &apos;%1&apos; is malformed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second EV_ named &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENVVAR_DATA_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENVVAR_DATA_ &apos;%1&apos; without its size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENVVAR_DATA_ for unknown environment variable &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node &apos;%1&apos; is declared again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node &apos;%1&apos; is not declared by BU_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BO_ without identifier, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BO_ identifier &apos;%1&apos; is not a decimal number, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BO_ %1 without a name, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BO_ %1 length &apos;%2&apos; is not a decimal number, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate message identifier %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_ before any BO_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_ of a skipped BO_, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; written with a bare m is taken to be its message&apos;s multiplexor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_ &apos;%1&apos; without bit layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; has a negative length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; reaches beyond the %2 bytes of message %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ without signal and multiplexor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for unknown signal &apos;%1&apos; in message %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 names unknown multiplexor &apos;%3&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 with a malformed range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2, which is not multiplexed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2: &apos;%3&apos; is not a multiplexor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 would make its multiplexors a loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 nests multiplexors too deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 replaces an earlier one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>multiplexed signal &apos;%1&apos; of message %2 has no multiplexor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>multiplexed signal &apos;%1&apos; of message %2 is taken to be selected by the first of its %3 multiplexors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; nests multiplexors too deep, skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_REL_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_REL_ with unknown object kind &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_DEF_REL_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_DEF_REL_ for undefined attribute %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_DEF_DEF_REL_ %1 without a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ %1 without its object kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ for undefined attribute %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ %1 without its objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown node &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown environment variable &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown message %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown signal &apos;%2&apos; in message %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BA_REL_ %1 without a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VERSION without a quoted text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BS_ with malformed bit timing &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAL_TABLE_ without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second VAL_TABLE_ named &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_GROUP_ without message and name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_GROUP_ &apos;%1&apos; without its repetitions and &apos;:&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_GROUP_ &apos;%1&apos; for unknown message %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG_GROUP_ &apos;%1&apos; names unknown signal &apos;%2&apos; of message %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BO_TX_BU_ without message and &apos;:&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BO_TX_BU_ for unknown message %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BO_TX_BU_ for message %1 without nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>identifier %1 is out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extended identifier %1 is above 0x1FFFFFFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard identifier %1 is above 0x7FF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>negative length %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>length %1 is not a CAN FD frame length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>length %1 is above 8 for a frame that is not CAN FD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>factor 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimum %1 is below %2, the lowest value the signal can take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximum %1 is above %2, the highest value the signal can take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value description for raw value %1 that %3 bits cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value description for raw value %1 that %3 bit cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value description for raw value %1 (and %2 more) that %3 bits cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value description for raw value %1 (and %2 more) that %3 bit cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate signal name &apos;%1&apos; in its message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many signals sharing bits to look for overlaps among them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>overlaps signal &apos;%1&apos; and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>overlaps signal &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;(&apos; without its &apos;)&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;)&apos; without its &apos;(&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;[&apos; without its &apos;]&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>range out of order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>incomplete escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back-references are not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>look-ahead and look-behind are not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>repetition count out of order or above 1000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pattern too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>groups nested too deeply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;&quot;&apos; without its closing quote (at character %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>regular expression without its closing &apos;/&apos; (at character %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown regular expression flag &apos;%1&apos; (at character %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid regular expression /%1/: %2 (at character %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs a number such as 0x1A0, 1A0h or 416 (at character %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs a name (at character %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>query longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>query of more than %1 words (at character %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a remote request (%1#R) carries no data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bytes without an identifier, and no message to decode them as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no message has the extended identifier %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no message has the standard identifier %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>identifier &apos;%1&apos; is not 1 to 8 hex digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>identifier &apos;%1&apos; is not hexadecimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>identifier &apos;%1&apos; is above 0x1FFFFFFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than 64 data bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a hex byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; has an odd number of hex digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN FD frame without its flags digit after &apos;##&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blank inside the data &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>timestamp without its &apos;)&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no identifier before &apos;#&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no identifier before &apos;:&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>length &apos;%1&apos; is not [0] to [64]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>length [%1] but %2 byte given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>length [%1] but %2 bytes given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the signal holds %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the signal holds %1 to %2 (raw %3 to %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a signal longer than 64 bits is not set from a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the signal has no valid length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the signal needs %1 bytes; the frame has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not fit: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not fit: the signal&apos;s factor is 0, so its value is always %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a value an integer signal holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither a number nor one of the signal&apos;s value descriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; (raw %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw %1 is more than the 32 bits of a float</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no time at the start of the line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a frame identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no Rx or Tx after the identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no &apos;d&apos; (data) or &apos;r&apos; (remote) after the direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no length code of 0 to 15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fewer data bytes than the length says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no channel after CANFD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no Rx or Tx after the channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no bit rate switch and error state flags (0 or 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no data length of 0 to 64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no object signature &apos;LOBJ&apos;; the rest of this block is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>object size %1 out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a container inside a container</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>object header of version %1 and size %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN object of type %1 too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard identifier above 0x7FF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file header cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file header size %1 out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zlib cannot start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no object signature &apos;LOBJ&apos;; skipped to the next one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>container too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>container does not inflate to its %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>container of compression method %1 or size %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>object cut short at the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no &apos;(time)&apos; at the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no time in &apos;(...)&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no interface after the time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no identifier of 1 to 8 hex digits followed by &apos;#&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>identifier out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no CAN FD flags after &apos;##&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than 8 data bytes in a classic frame (CAN FD is written &apos;##&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos; after the data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not &apos;interface identifier [length] bytes&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no &apos;[length]&apos; of 0 to 64 after the identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more data bytes than the length says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a hex identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length of 0 to 64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not data bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no time or identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a CAN log of a known format (candump, ASC, BLF, TRC, CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no message number &apos;N)&apos; at the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no time offset in milliseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no bus number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no type Rx, Tx, Warng or Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no identifier of 4 or 8 hex digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no length of 0 to 15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown message type &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no direction Rx or Tx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no length of 0 to 64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no length column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than 8 bytes in a classic frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no data column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>object of %1 bytes cut short at the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>container of %1 bytes cut short at the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 frames beyond the room of this part of the log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEntityTips</name>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (extended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Sends %n message(s)</source>
        <translation>
            <numerusform>Sends %n message</numerusform>
            <numerusform>Sends %n messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Receives %n message(s)</source>
        <translation>
            <numerusform>Receives %n message</numerusform>
            <numerusform>Receives %n messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n signal(s))</source>
        <translation>
            <numerusform>(%n signal)</numerusform>
            <numerusform>(%n signals)</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Length: %n byte(s)</source>
        <translation>
            <numerusform>Length: %n byte</numerusform>
            <numerusform>Length: %n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Transmitter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n signal(s)</source>
        <translation>
            <numerusform>%n signal</numerusform>
            <numerusform>%n signals</numerusform>
        </translation>
    </message>
    <message>
        <source>Signal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start bit: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Length: %n bit(s)</source>
        <translation>
            <numerusform>Length: %n bit</numerusform>
            <numerusform>Length: %n bits</numerusform>
        </translation>
    </message>
    <message>
        <source>Byte order: little-endian (Intel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte order: big-endian (Motorola)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receivers: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CExportDialog</name>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files, one per table, in a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel workbook (XLSX), a sheet per table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML report, one self-contained file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder for the CSV files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML (*.html)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFrameSigModel</name>
    <message>
        <source>not present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The signal needs %1 bytes; the frame has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside the signal&apos;s range %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMSGSIGStatic</name>
    <message>
        <source>1 signal lies beyond the declared length of %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 signals lie beyond the declared length of %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beyond the declared length of %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: big-endian; the file&apos;s start bit %2 is its most significant bit, its least significant is bit %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMSGTab</name>
    <message>
        <source>MSG List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSG Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSG &amp; SIG Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments and Value Des</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes (01 02 A0) or a frame line (123#0102A0, 18FEF100: 01 02)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frame&apos;s payload in hex. A line with an identifier (candump&apos;s 123#11223344, &quot;ID: bytes&quot;) shows the message of that identifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded to the nearest value the signal holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN extended (29-bit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN FD standard (11-bit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN FD extended (29-bit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>J1939 parameter group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN standard (11-bit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, ID %2 on the bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (written %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cycle time %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send type %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no transmitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>J1939: priority %1, PGN %2 (%3), source address %4 (%5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, destination %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN FD (by its length)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMySingleDocTemplate</name>
    <message>
        <source>Platform Configer File(*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autosar config File(*.arxml)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPlatformSelTreeView</name>
    <message>
        <source>HW Platform Select Area</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPrjTAB</name>
    <message>
        <source>Project Attributes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Comments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node Comments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node Attributes: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unrestricted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read and write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value tables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Environment variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relation attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>float</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit timing: %1 bit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit timing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication matrix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search words, as Find takes them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the messages these words find, those with a signal they find, and those that a node they find sends or receives</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CProblemModel</name>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CReportModel</name>
    <message>
        <source>I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRJ Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StartBit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ByteOrder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ValueType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VOffset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SigvalType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repetitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value descriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message or signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiplexor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Physical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Severity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jitter (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lengths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LSB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CReportTable</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV file (*.csv);;Excel workbook (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list could not be exported:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSIGTab</name>
    <message>
        <source>Sig List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIG Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment and Value Des</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSearchPanel</name>
    <message>
        <source>Find: name, 0x1A0, pgn:, sig:, comment:, unit:, value:, attr:, tx:, rx:, /regex/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 results so far; counting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 results; showing the first %L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSheetsWnd</name>
    <message>
        <source>Sheet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSigListModel</name>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTraceFrameModel</name>
    <message>
        <source>Time (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTraceMsgModel</name>
    <message>
        <source>(unknown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No message of the database has this identifier.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTracePlot</name>
    <message>
        <source>  [n %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, min %1, max %2, mean %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all	Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One axis for the plot&apos;s signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save picture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save data as CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag a signal here, or choose Plot in its context menu.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTraceView</name>
    <message>
        <source>Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2): %3 frames, %4 messages, %5 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 lines skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAN logs (*.log *.asc *.trc *.blf *.csv *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1 cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 frames, %3 lines skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVelmoraApp</name>
    <message>
        <source>no database is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no node of that name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no message of that name or identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no signal of that name in the message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no message of that name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not one of node:NAME, msg:NAME, msg:0x1A0 or sig:MESSAGE.SIGNAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>功能尚在开发中，请您留意我们的官网</source>
        <translation>This feature is still being developed; please watch our website: </translation>
    </message>
</context>
<context>
    <name>CVelmoraCommandLineInfo</name>
    <message>
        <source>A read-only viewer for CAN network databases in the DBC format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open with WHAT selected: node:NAME, msg:NAME, msg:0x1A0 (the identifier as on the bus) or sig:MESSAGE.SIGNAL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a picture of the window to OUT.png and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window&apos;s size for --screenshot (1600x1000).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the diagram of FILE to OUT.pdf and exit (status 1: FILE cannot be read, 2: it is rejected).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the diagram of FILE and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the diagram of FILE on PRINTER and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the menus and panes in English (en) or Chinese (zh) this time; View &gt; Language chooses for good.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DBC file to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer, with -pt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many files: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>printing needs a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-pt needs a printer after the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--print-pdf needs a file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--print-pdf needs a DBC file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--size takes WxH, such as 1600x1000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lang takes en or zh, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare FILE (the old side) with OTHER.dbc in a Compare sheet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--compare needs FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read LOG, a recorded CAN log, against FILE in a Trace sheet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot these signals of the log over its whole length: sig:MESSAGE.SIGNAL[,sig:MESSAGE.SIGNAL...].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--log needs FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--plot needs --log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the detail page prj, msg, sig or problems, or matrix: the project page&apos;s communication matrix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--tab takes prj, msg, sig, problems or matrix, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What --print-pdf, -p and -pt print: overview (the whole diagram on one page), tiles (the diagram over as many pages as its labels need to be read) or all (both, the default; the tiles only where the overview is too small to read).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pages takes overview, tiles or all, not %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVelmoraDoc</name>
    <message>
        <source>%1, line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not reload %1, still showing what was read before: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloaded %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no DBC statement found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a DBC file: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2, %3, %4, %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the kinds of problems</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory while reading %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVelmoraView</name>
    <message>
        <source>Click to zoom in on point or drag a zoom box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to zoom out on point.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CView</name>
    <message>
        <source>无法开始打印。</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing page %1 of %2...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CZoomView</name>
    <message>
        <source>page %1/%2 of %3 × %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MuxText</name>
    <message>
        <source>%1 in %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开DBC(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open DBC...	Ctrl+O</translation>
    </message>
    <message>
        <source>打开XML</source>
        <translation>Open XML</translation>
    </message>
    <message>
        <source>打开ARXML</source>
        <translation>Open ARXML</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>重新加载(&amp;R)	F5</source>
        <translation>&amp;Reload	F5</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 Velmora(&amp;A)...</source>
        <translation>&amp;About Velmora...</translation>
    </message>
    <message>
        <source>Velmora

Velmora
Velmora 文件 (*.dbc)
.dbc
Velmora.Document
Velmora Document</source>
        <translation>Velmora

Velmora
Velmora Files (*.dbc)
.dbc
Velmora.Document
Velmora Document</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开DBC文档
打开</source>
        <translation>Open a DBC document
Open</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>Close the active document
Close</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>Save the active document with a new name
Save As</translation>
    </message>
    <message>
        <source>改变打印选项
页面设置</source>
        <translation>Change the printing options
Page Setup</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>Change the printer and printing options
Print Setup</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>Print the active document
Print</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>Display full pages
Print Preview</translation>
    </message>
    <message>
        <source>删除被选对象
删除</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>全部删除
全部删除</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection and put it on the Clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection and put it on the Clipboard
Cut</translation>
    </message>
    <message>
        <source>查找指定的正文
查找</source>
        <translation>Find the specified text
Find</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert the Clipboard contents
Paste</translation>
    </message>
    <message>
        <source>重复上一步操作
重复</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>用不同的正文替换指定的正文
替换</source>
        <translation>Replace specific text with different text
Replace</translation>
    </message>
    <message>
        <source>选择整个文档
选择全部</source>
        <translation>Select the entire document
Select All</translation>
    </message>
    <message>
        <source>撤消最后一步操作
撤消</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>重新执行先前已撤消的操作
重新执行</source>
        <translation>Redo the previously undone action
Redo</translation>
    </message>
    <message>
        <source>将活动的窗口分隔成窗格
分隔</source>
        <translation>Split the active window into panes
Split</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Display program information, version number and copyright
About</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>改写</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>从磁盘重新读取打开的文件
重新加载</source>
        <translation>Read the open file again from the disk
Reload</translation>
    </message>
    <message>
        <source>以中文显示菜单、提示和窗格
中文</source>
        <translation>Show menus, prompts and panes in Chinese
中文</translation>
    </message>
    <message>
        <source>以英文显示菜单、提示和窗格
English</source>
        <translation>Show menus, prompts and panes in English
English</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>Compare with...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Pre&amp;vious	Shift+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back	Alt+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;orward	Alt+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare the open database with another DBC file
Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the next search result
Find Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the previous search result
Find Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go back to the previous selection
Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go forward to the next selection
Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Log...	Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read a recorded CAN log against the open database in a Trace sheet
Open Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Details only	Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the open database as CSV files, an Excel workbook or a Markdown or HTML report
Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the right column to the detail pages alone, or share it again
Details only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
