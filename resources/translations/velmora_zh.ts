<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>关于 Velmora</source>
        <translation>关于 Velmora</translation>
    </message>
    <message>
        <source>Velmora 1.0 版</source>
        <translation>Velmora 1.0 版</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CAttrListModel</name>
    <message>
        <source>As written: %1</source>
        <translation>原文：%1</translation>
    </message>
</context>
<context>
    <name>CCompareModel</name>
    <message>
        <source>Messages</source>
        <translation>报文</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>变化</translation>
    </message>
    <message>
        <source>added</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>renamed</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>database</source>
        <translation>数据库</translation>
    </message>
    <message>
        <source>node</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>message</source>
        <translation>报文</translation>
    </message>
    <message>
        <source>signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>signal group</source>
        <translation>信号组</translation>
    </message>
    <message>
        <source>value table</source>
        <translation>值表</translation>
    </message>
    <message>
        <source>env var</source>
        <translation>环境变量</translation>
    </message>
    <message>
        <source>nodes</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>报文</translation>
    </message>
    <message>
        <source>env vars</source>
        <translation>环境变量</translation>
    </message>
    <message>
        <source>attribute definition</source>
        <translation>属性定义</translation>
    </message>
    <message>
        <source>relation attribute</source>
        <translation>关系属性</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>default</source>
        <translation>默认值</translation>
    </message>
    <message>
        <source>version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>bit timing</source>
        <translation>位定时</translation>
    </message>
    <message>
        <source>id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>transmitters</source>
        <translation>发送节点</translation>
    </message>
    <message>
        <source>frame format</source>
        <translation>帧格式</translation>
    </message>
    <message>
        <source>cycle time</source>
        <translation>周期时间</translation>
    </message>
    <message>
        <source>start bit</source>
        <translation>起始位</translation>
    </message>
    <message>
        <source>byte order</source>
        <translation>字节序</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>符号</translation>
    </message>
    <message>
        <source>value type</source>
        <translation>值类型</translation>
    </message>
    <message>
        <source>factor</source>
        <translation>因子</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>偏移量</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>receivers</source>
        <translation>接收节点</translation>
    </message>
    <message>
        <source>multiplexing</source>
        <translation>多路复用</translation>
    </message>
    <message>
        <source>repetitions</source>
        <translation>重复次数</translation>
    </message>
    <message>
        <source>signals</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>initial value</source>
        <translation>初始值</translation>
    </message>
    <message>
        <source>access</source>
        <translation>访问方式</translation>
    </message>
    <message>
        <source>access nodes</source>
        <translation>访问节点</translation>
    </message>
    <message>
        <source>data size</source>
        <translation>数据长度</translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation>大端 (Motorola)</translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation>小端 (Intel)</translation>
    </message>
    <message>
        <source>unsigned</source>
        <translation>无符号</translation>
    </message>
    <message>
        <source>signed</source>
        <translation>有符号</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>float</source>
        <translation>浮点数</translation>
    </message>
    <message>
        <source>double</source>
        <translation>双精度浮点数</translation>
    </message>
    <message>
        <source>string</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>unrestricted</source>
        <translation>不限</translation>
    </message>
    <message>
        <source>read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>write</source>
        <translation>写</translation>
    </message>
    <message>
        <source>read/write</source>
        <translation>读写</translation>
    </message>
    <message>
        <source>attribute %1</source>
        <translation>属性 %1</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>值 %1</translation>
    </message>
</context>
<context>
    <name>CCompareView</name>
    <message>
        <source>Compare</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Renamed</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Swap sides</source>
        <translation>交换两侧</translation>
    </message>
    <message>
        <source>Compare the other way round: the second file as the old side</source>
        <translation>反向比较：以第二个文件作为旧版本</translation>
    </message>
    <message>
        <source>Copy as Markdown</source>
        <translation>复制为 Markdown</translation>
    </message>
    <message>
        <source>Export Markdown...</source>
        <translation>导出 Markdown...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>变化</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>旧值</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新值</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>没有打开的数据库。</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 was rejected: %2</source>
        <translation>%1 被拒绝：%2</translation>
    </message>
    <message>
        <source>not a DBC file</source>
        <translation>不是 DBC 文件</translation>
    </message>
    <message>
        <source>%1 → %2: </source>
        <translation>%1 → %2：</translation>
    </message>
    <message>
        <source>no differences</source>
        <translation>无差异</translation>
    </message>
    <message>
        <source>%1 added, %2 removed, %3 changed, %4 renamed (%5 differences)</source>
        <translation>新增 %1，删除 %2，修改 %3，重命名 %4（共 %5 处差异）</translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>旧版本：%1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>新版本：%1</translation>
    </message>
    <message>
        <source>Export Markdown</source>
        <translation>导出 Markdown</translation>
    </message>
    <message>
        <source>Markdown (*.md);;All files (*)</source>
        <translation>Markdown 文件 (*.md);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>无法写入 %1。</translation>
    </message>
</context>
<context>
    <name>CDBCListView</name>
    <message>
        <source>DBC FILE NODE RECEIVE MSG AREA</source>
        <translation>DBC 文件节点接收报文区</translation>
    </message>
</context>
<context>
    <name>CDBCTreeModel</name>
    <message>
        <source>%1 (shared)</source>
        <translation>%1（共用）</translation>
    </message>
    <message>
        <source>Also sent by this node; shown with its signals under %1, its first sender</source>
        <translation>该节点也发送此报文；报文及其信号显示在其第一个发送节点 %1 下</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>line %1: %2: %3</source>
        <translation>第 %1 行：%2：%3</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>另有 %1 条</translation>
    </message>
</context>
<context>
    <name>CDBCTreeView</name>
    <message>
        <source>DBC FILE NODE SEND MSG AREA</source>
        <translation>DBC 文件节点发送报文区</translation>
    </message>
    <message>
        <source>Used by</source>
        <translation>引用位置</translation>
    </message>
</context>
<context>
    <name>CDisplayBus</name>
    <message>
        <source>CAN Bus</source>
        <translation>CAN 总线</translation>
    </message>
</context>
<context>
    <name>CDocTemplate</name>
    <message>
        <source>无标题</source>
        <translation>无标题</translation>
    </message>
    <message>
        <source>创建空文档失败。</source>
        <translation>创建空文档失败。</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>打开文档失败。

%1
%2</source>
        <translation>打开文档失败。

%1
%2</translation>
    </message>
</context>
<context>
    <name>CDownView</name>
    <message>
        <source>PrjView</source>
        <translation>工程视图</translation>
    </message>
    <message>
        <source>MsgView</source>
        <translation>报文视图</translation>
    </message>
    <message>
        <source>SigView</source>
        <translation>信号视图</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>问题</translation>
    </message>
</context>
<context>
    <name>CEngineText</name>
    <message>
        <source>the file changed while it was read</source>
        <translation>读取期间文件被修改</translation>
    </message>
    <message>
        <source>BA_DEF_ without a name</source>
        <translation>BA_DEF_ 缺少名称</translation>
    </message>
    <message>
        <source>%1 without a name</source>
        <translation>%1 缺少名称</translation>
    </message>
    <message>
        <source>%1 %2 without a type</source>
        <translation>%1 %2 缺少类型</translation>
    </message>
    <message>
        <source>%1 %2 without &apos;;&apos;</source>
        <translation>%1 %2 缺少 &apos;;&apos;</translation>
    </message>
    <message>
        <source>BA_DEF_DEF_ without a name</source>
        <translation>BA_DEF_DEF_ 缺少名称</translation>
    </message>
    <message>
        <source>BA_DEF_DEF_ %1 without a value</source>
        <translation>BA_DEF_DEF_ %1 缺少值</translation>
    </message>
    <message>
        <source>BA_DEF_DEF_ for undefined attribute %1</source>
        <translation>BA_DEF_DEF_ 指向未定义的属性 %1</translation>
    </message>
    <message>
        <source>BA_ without a name</source>
        <translation>BA_ 缺少名称</translation>
    </message>
    <message>
        <source>BA_ %1 without a value</source>
        <translation>BA_ %1 缺少值</translation>
    </message>
    <message>
        <source>BA_ for undefined attribute %1</source>
        <translation>BA_ 指向未定义的属性 %1</translation>
    </message>
    <message>
        <source>BA_ %1 with an unterminated value</source>
        <translation>BA_ %1 的值缺少结束引号</translation>
    </message>
    <message>
        <source>BA_ %1 without its object</source>
        <translation>BA_ %1 缺少所属对象</translation>
    </message>
    <message>
        <source>BA_ %1 for unknown node &apos;%2&apos;</source>
        <translation>BA_ %1 指向未知节点“%2”</translation>
    </message>
    <message>
        <source>BA_ %1 for unknown message %2</source>
        <translation>BA_ %1 指向未知报文 %2</translation>
    </message>
    <message>
        <source>BA_ %1 for unknown environment variable &apos;%2&apos;</source>
        <translation>BA_ %1 指向未知环境变量“%2”</translation>
    </message>
    <message>
        <source>BA_ %1 for unknown signal &apos;%2&apos; in message %3</source>
        <translation>BA_ %1 指向报文 %3 中的未知信号“%2”</translation>
    </message>
    <message>
        <source>CM_ without text</source>
        <translation>CM_ 缺少注释文本</translation>
    </message>
    <message>
        <source>CM_ %1 without its object</source>
        <translation>CM_ %1 缺少所属对象</translation>
    </message>
    <message>
        <source>node &apos;%1&apos;</source>
        <translation>节点“%1”</translation>
    </message>
    <message>
        <source>message %1</source>
        <translation>报文 %1</translation>
    </message>
    <message>
        <source>environment variable &apos;%1&apos;</source>
        <translation>环境变量“%1”</translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; in message %2</source>
        <translation>报文 %2 中的信号“%1”</translation>
    </message>
    <message>
        <source>CM_ for %1 without text</source>
        <translation>CM_（%1）缺少注释文本</translation>
    </message>
    <message>
        <source>CM_ %1 for unknown %2</source>
        <translation>CM_ %1：找不到%2</translation>
    </message>
    <message>
        <source>VAL_ without signal</source>
        <translation>VAL_ 缺少信号</translation>
    </message>
    <message>
        <source>VAL_ for unknown environment variable &apos;%1&apos;</source>
        <translation>VAL_ 指向未知环境变量“%1”</translation>
    </message>
    <message>
        <source>VAL_ for unknown signal &apos;%1&apos; in message %2</source>
        <translation>VAL_ 指向报文 %2 中的未知信号“%1”</translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ without signal</source>
        <translation>SIG_VALTYPE_ 缺少信号</translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ for &apos;%1&apos; without a value type</source>
        <translation>信号“%1”的 SIG_VALTYPE_ 缺少值类型</translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ for unknown signal &apos;%1&apos; in message %2</source>
        <translation>SIG_VALTYPE_ 指向报文 %2 中的未知信号“%1”</translation>
    </message>
    <message>
        <source>SIG_VALTYPE_ for &apos;%1&apos; with an unknown value type</source>
        <translation>信号“%1”的 SIG_VALTYPE_ 值类型未知</translation>
    </message>
    <message>
        <source>and %1 more like it</source>
        <translation>另有 %1 个同类问题</translation>
    </message>
    <message>
        <source>EV_ without a name</source>
        <translation>EV_ 缺少名称</translation>
    </message>
    <message>
        <source>EV_ &apos;%1&apos; names unknown node &apos;%2&apos;</source>
        <translation>EV_ “%1”引用了未知节点“%2”</translation>
    </message>
    <message>
        <source>EV_ &apos;%1&apos; is incomplete</source>
        <translation>EV_ “%1”不完整</translation>
    </message>
    <message>
        <source>EV_ &apos;%1&apos; is malformed</source>
        <translation>EV_ “%1”格式错误</translation>
    </message>
    <message>
        <source>second EV_ named &apos;%1&apos;</source>
        <translation>EV_ “%1”重复定义</translation>
    </message>
    <message>
        <source>ENVVAR_DATA_ without a name</source>
        <translation>ENVVAR_DATA_ 缺少名称</translation>
    </message>
    <message>
        <source>ENVVAR_DATA_ &apos;%1&apos; without its size</source>
        <translation>ENVVAR_DATA_ “%1”缺少大小</translation>
    </message>
    <message>
        <source>ENVVAR_DATA_ for unknown environment variable &apos;%1&apos;</source>
        <translation>ENVVAR_DATA_ 指向未知环境变量“%1”</translation>
    </message>
    <message>
        <source>node &apos;%1&apos; is declared again</source>
        <translation>节点“%1”被重复声明</translation>
    </message>
    <message>
        <source>node &apos;%1&apos; is not declared by BU_</source>
        <translation>节点“%1”未在 BU_ 中声明</translation>
    </message>
    <message>
        <source>BO_ without identifier, skipped</source>
        <translation>BO_ 缺少标识符，已跳过</translation>
    </message>
    <message>
        <source>BO_ identifier &apos;%1&apos; is not a decimal number, skipped</source>
        <translation>BO_ 的标识符“%1”不是十进制数，已跳过</translation>
    </message>
    <message>
        <source>BO_ %1 without a name, skipped</source>
        <translation>BO_ %1 缺少名称，已跳过</translation>
    </message>
    <message>
        <source>BO_ %1 length &apos;%2&apos; is not a decimal number, skipped</source>
        <translation>BO_ %1 的长度“%2”不是十进制数，已跳过</translation>
    </message>
    <message>
        <source>duplicate message identifier %1</source>
        <translation>报文标识符 %1 重复</translation>
    </message>
    <message>
        <source>SG_ before any BO_</source>
        <translation>SG_ 之前没有任何 BO_</translation>
    </message>
    <message>
        <source>SG_ of a skipped BO_, skipped</source>
        <translation>SG_ 属于已跳过的 BO_，已跳过</translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; written with a bare m is taken to be its message&apos;s multiplexor</source>
        <translation>信号“%1”只写了 m，视为其报文的多路复用器</translation>
    </message>
    <message>
        <source>SG_ &apos;%1&apos; without bit layout</source>
        <translation>SG_ “%1”缺少位布局</translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; has a negative length</source>
        <translation>信号“%1”的长度为负</translation>
    </message>
    <message>
        <source>signal &apos;%1&apos; reaches beyond the %2 bytes of message %3</source>
        <translation>信号“%1”超出了报文 %3 的 %2 字节长度</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ without signal and multiplexor</source>
        <translation>SG_MUL_VAL_ 缺少信号和多路复用器</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for unknown signal &apos;%1&apos; in message %2</source>
        <translation>SG_MUL_VAL_ 指向报文 %2 中的未知信号“%1”</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 names unknown multiplexor &apos;%3&apos;</source>
        <translation>报文 %2 中信号“%1”的 SG_MUL_VAL_ 引用了未知多路复用器“%3”</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 with a malformed range</source>
        <translation>报文 %2 中信号“%1”的 SG_MUL_VAL_ 范围格式错误</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2, which is not multiplexed</source>
        <translation>报文 %2 中信号“%1”的 SG_MUL_VAL_ 无效：该信号不是多路复用信号</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2: &apos;%3&apos; is not a multiplexor</source>
        <translation>报文 %2 中信号“%1”的 SG_MUL_VAL_ 无效：“%3”不是多路复用器</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 would make its multiplexors a loop</source>
        <translation>报文 %2 中信号“%1”的 SG_MUL_VAL_ 会使其多路复用器形成循环</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 nests multiplexors too deep</source>
        <translation>报文 %2 中信号“%1”的 SG_MUL_VAL_ 使多路复用器嵌套过深</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; in message %2 replaces an earlier one</source>
        <translation>报文 %2 中信号“%1”的 SG_MUL_VAL_ 取代了先前的定义</translation>
    </message>
    <message>
        <source>multiplexed signal &apos;%1&apos; of message %2 has no multiplexor</source>
        <translation>报文 %2 的多路复用信号“%1”没有多路复用器</translation>
    </message>
    <message>
        <source>multiplexed signal &apos;%1&apos; of message %2 is taken to be selected by the first of its %3 multiplexors</source>
        <translation>报文 %2 的多路复用信号“%1”视为由其 %3 个多路复用器中的第一个选择</translation>
    </message>
    <message>
        <source>SG_MUL_VAL_ for &apos;%1&apos; nests multiplexors too deep, skipped</source>
        <translation>信号“%1”的 SG_MUL_VAL_ 使多路复用器嵌套过深，已跳过</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>空文件</translation>
    </message>
    <message>
        <source>BA_DEF_REL_ without a name</source>
        <translation>BA_DEF_REL_ 缺少名称</translation>
    </message>
    <message>
        <source>BA_DEF_REL_ with unknown object kind &apos;%1&apos;</source>
        <translation>BA_DEF_REL_ 的对象类型“%1”未知</translation>
    </message>
    <message>
        <source>BA_DEF_DEF_REL_ without a name</source>
        <translation>BA_DEF_DEF_REL_ 缺少名称</translation>
    </message>
    <message>
        <source>BA_DEF_DEF_REL_ for undefined attribute %1</source>
        <translation>BA_DEF_DEF_REL_ 指向未定义的属性 %1</translation>
    </message>
    <message>
        <source>BA_DEF_DEF_REL_ %1 without a value</source>
        <translation>BA_DEF_DEF_REL_ %1 缺少值</translation>
    </message>
    <message>
        <source>BA_REL_ without a name</source>
        <translation>BA_REL_ 缺少名称</translation>
    </message>
    <message>
        <source>BA_REL_ %1 without its object kind</source>
        <translation>BA_REL_ %1 缺少对象类型</translation>
    </message>
    <message>
        <source>BA_REL_ for undefined attribute %1</source>
        <translation>BA_REL_ 指向未定义的属性 %1</translation>
    </message>
    <message>
        <source>BA_REL_ %1 without its objects</source>
        <translation>BA_REL_ %1 缺少所属对象</translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown node &apos;%2&apos;</source>
        <translation>BA_REL_ %1 指向未知节点“%2”</translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown environment variable &apos;%2&apos;</source>
        <translation>BA_REL_ %1 指向未知环境变量“%2”</translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown message %2</source>
        <translation>BA_REL_ %1 指向未知报文 %2</translation>
    </message>
    <message>
        <source>BA_REL_ %1 for unknown signal &apos;%2&apos; in message %3</source>
        <translation>BA_REL_ %1 指向报文 %3 中的未知信号“%2”</translation>
    </message>
    <message>
        <source>BA_REL_ %1 without a value</source>
        <translation>BA_REL_ %1 缺少值</translation>
    </message>
    <message>
        <source>VERSION without a quoted text</source>
        <translation>VERSION 缺少带引号的文本</translation>
    </message>
    <message>
        <source>BS_ with malformed bit timing &apos;%1&apos;</source>
        <translation>BS_ 的位定时“%1”格式错误</translation>
    </message>
    <message>
        <source>VAL_TABLE_ without a name</source>
        <translation>VAL_TABLE_ 缺少名称</translation>
    </message>
    <message>
        <source>second VAL_TABLE_ named &apos;%1&apos;</source>
        <translation>VAL_TABLE_ “%1”重复定义</translation>
    </message>
    <message>
        <source>SIG_GROUP_ without message and name</source>
        <translation>SIG_GROUP_ 缺少报文和名称</translation>
    </message>
    <message>
        <source>SIG_GROUP_ &apos;%1&apos; without its repetitions and &apos;:&apos;</source>
        <translation>SIG_GROUP_ “%1”缺少重复次数和 &apos;:&apos;</translation>
    </message>
    <message>
        <source>SIG_GROUP_ &apos;%1&apos; for unknown message %2</source>
        <translation>SIG_GROUP_ “%1”指向未知报文 %2</translation>
    </message>
    <message>
        <source>SIG_GROUP_ &apos;%1&apos; names unknown signal &apos;%2&apos; of message %3</source>
        <translation>SIG_GROUP_ “%1”引用了报文 %3 中的未知信号“%2”</translation>
    </message>
    <message>
        <source>BO_TX_BU_ without message and &apos;:&apos;</source>
        <translation>BO_TX_BU_ 缺少报文和 &apos;:&apos;</translation>
    </message>
    <message>
        <source>BO_TX_BU_ for unknown message %1</source>
        <translation>BO_TX_BU_ 指向未知报文 %1</translation>
    </message>
    <message>
        <source>BO_TX_BU_ for message %1 without nodes</source>
        <translation>报文 %1 的 BO_TX_BU_ 缺少节点</translation>
    </message>
    <message>
        <source>identifier %1 is out of range</source>
        <translation>标识符 %1 超出范围</translation>
    </message>
    <message>
        <source>extended identifier %1 is above 0x1FFFFFFF</source>
        <translation>扩展标识符 %1 大于 0x1FFFFFFF</translation>
    </message>
    <message>
        <source>standard identifier %1 is above 0x7FF</source>
        <translation>标准标识符 %1 大于 0x7FF</translation>
    </message>
    <message>
        <source>negative length %1</source>
        <translation>长度 %1 为负</translation>
    </message>
    <message>
        <source>length %1 is not a CAN FD frame length</source>
        <translation>长度 %1 不是有效的 CAN FD 帧长度</translation>
    </message>
    <message>
        <source>length %1 is above 8 for a frame that is not CAN FD</source>
        <translation>非 CAN FD 帧的长度 %1 大于 8</translation>
    </message>
    <message>
        <source>factor 0</source>
        <translation>因子为 0</translation>
    </message>
    <message>
        <source>minimum %1 is below %2, the lowest value the signal can take</source>
        <translation>最小值 %1 小于信号可取的最低值 %2</translation>
    </message>
    <message>
        <source>maximum %1 is above %2, the highest value the signal can take</source>
        <translation>最大值 %1 大于信号可取的最高值 %2</translation>
    </message>
    <message>
        <source>value description for raw value %1 that %3 bits cannot hold</source>
        <translation>值描述的原始值 %1 超出了 %3 位所能表示的范围</translation>
    </message>
    <message>
        <source>value description for raw value %1 that %3 bit cannot hold</source>
        <translation>值描述的原始值 %1 超出了 %3 位所能表示的范围</translation>
    </message>
    <message>
        <source>value description for raw value %1 (and %2 more) that %3 bits cannot hold</source>
        <translation>值描述的原始值 %1（另有 %2 个）超出了 %3 位所能表示的范围</translation>
    </message>
    <message>
        <source>value description for raw value %1 (and %2 more) that %3 bit cannot hold</source>
        <translation>值描述的原始值 %1（另有 %2 个）超出了 %3 位所能表示的范围</translation>
    </message>
    <message>
        <source>duplicate signal name &apos;%1&apos; in its message</source>
        <translation>报文中的信号名“%1”重复</translation>
    </message>
    <message>
        <source>too many signals sharing bits to look for overlaps among them</source>
        <translation>共用位的信号过多，未检查它们之间的重叠</translation>
    </message>
    <message>
        <source>overlaps signal &apos;%1&apos; and %2 more</source>
        <translation>与信号“%1”及另外 %2 个信号重叠</translation>
    </message>
    <message>
        <source>overlaps signal &apos;%1&apos;</source>
        <translation>与信号“%1”重叠</translation>
    </message>
    <message>
        <source>nothing to repeat</source>
        <translation>没有可重复的内容</translation>
    </message>
    <message>
        <source>&apos;(&apos; without its &apos;)&apos;</source>
        <translation>&apos;(&apos; 缺少对应的 &apos;)&apos;</translation>
    </message>
    <message>
        <source>&apos;)&apos; without its &apos;(&apos;</source>
        <translation>&apos;)&apos; 缺少对应的 &apos;(&apos;</translation>
    </message>
    <message>
        <source>&apos;[&apos; without its &apos;]&apos;</source>
        <translation>&apos;[&apos; 缺少对应的 &apos;]&apos;</translation>
    </message>
    <message>
        <source>range out of order</source>
        <translation>范围的上下限颠倒</translation>
    </message>
    <message>
        <source>incomplete escape</source>
        <translation>转义不完整</translation>
    </message>
    <message>
        <source>back-references are not supported</source>
        <translation>不支持反向引用</translation>
    </message>
    <message>
        <source>look-ahead and look-behind are not supported</source>
        <translation>不支持向前和向后断言</translation>
    </message>
    <message>
        <source>repetition count out of order or above 1000</source>
        <translation>重复次数的上下限颠倒或大于 1000</translation>
    </message>
    <message>
        <source>pattern too large</source>
        <translation>模式过大</translation>
    </message>
    <message>
        <source>groups nested too deeply</source>
        <translation>分组嵌套过深</translation>
    </message>
    <message>
        <source>unknown group</source>
        <translation>未知的分组</translation>
    </message>
    <message>
        <source>&apos;&quot;&apos; without its closing quote (at character %1)</source>
        <translation>&apos;&quot;&apos; 缺少结束引号（第 %1 个字符）</translation>
    </message>
    <message>
        <source>regular expression without its closing &apos;/&apos; (at character %1)</source>
        <translation>正则表达式缺少结束的 &apos;/&apos;（第 %1 个字符）</translation>
    </message>
    <message>
        <source>unknown regular expression flag &apos;%1&apos; (at character %2)</source>
        <translation>未知的正则表达式标志“%1”（第 %2 个字符）</translation>
    </message>
    <message>
        <source>invalid regular expression /%1/: %2 (at character %3)</source>
        <translation>无效的正则表达式 /%1/：%2（第 %3 个字符）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs a number such as 0x1A0, 1A0h or 416 (at character %2)</source>
        <translation>“%1”后需要一个数字，例如 0x1A0、1A0h 或 416（第 %2 个字符）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs a name (at character %2)</source>
        <translation>“%1”后需要一个名称（第 %2 个字符）</translation>
    </message>
    <message>
        <source>query longer than %1 characters</source>
        <translation>查询超过 %1 个字符</translation>
    </message>
    <message>
        <source>query of more than %1 words (at character %2)</source>
        <translation>查询超过 %1 个词（第 %2 个字符）</translation>
    </message>
    <message>
        <source>a remote request (%1#R) carries no data</source>
        <translation>远程请求（%1#R）不带数据</translation>
    </message>
    <message>
        <source>bytes without an identifier, and no message to decode them as</source>
        <translation>只有字节而没有标识符，也没有可用来解码的报文</translation>
    </message>
    <message>
        <source>no message has the extended identifier %1</source>
        <translation>没有报文使用扩展标识符 %1</translation>
    </message>
    <message>
        <source>no message has the standard identifier %1</source>
        <translation>没有报文使用标准标识符 %1</translation>
    </message>
    <message>
        <source>identifier &apos;%1&apos; is not 1 to 8 hex digits</source>
        <translation>标识符“%1”不是 1 到 8 位十六进制数</translation>
    </message>
    <message>
        <source>identifier &apos;%1&apos; is not hexadecimal</source>
        <translation>标识符“%1”不是十六进制数</translation>
    </message>
    <message>
        <source>identifier &apos;%1&apos; is above 0x1FFFFFFF</source>
        <translation>标识符“%1”大于 0x1FFFFFFF</translation>
    </message>
    <message>
        <source>more than 64 data bytes</source>
        <translation>数据超过 64 字节</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a hex byte</source>
        <translation>“%1”不是十六进制字节</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has an odd number of hex digits</source>
        <translation>“%1”的十六进制位数为奇数</translation>
    </message>
    <message>
        <source>CAN FD frame without its flags digit after &apos;##&apos;</source>
        <translation>CAN FD 帧的 &apos;##&apos; 后缺少标志位</translation>
    </message>
    <message>
        <source>blank inside the data &apos;%1&apos;</source>
        <translation>数据“%1”中含有空白</translation>
    </message>
    <message>
        <source>timestamp without its &apos;)&apos;</source>
        <translation>时间戳缺少 &apos;)&apos;</translation>
    </message>
    <message>
        <source>empty line</source>
        <translation>空行</translation>
    </message>
    <message>
        <source>no identifier before &apos;#&apos;</source>
        <translation>&apos;#&apos; 前缺少标识符</translation>
    </message>
    <message>
        <source>no identifier before &apos;:&apos;</source>
        <translation>&apos;:&apos; 前缺少标识符</translation>
    </message>
    <message>
        <source>length &apos;%1&apos; is not [0] to [64]</source>
        <translation>长度“%1”不在 [0] 到 [64] 之间</translation>
    </message>
    <message>
        <source>length [%1] but %2 byte given</source>
        <translation>长度为 [%1]，但给出了 %2 个字节</translation>
    </message>
    <message>
        <source>length [%1] but %2 bytes given</source>
        <translation>长度为 [%1]，但给出了 %2 个字节</translation>
    </message>
    <message>
        <source>no such signal</source>
        <translation>没有该信号</translation>
    </message>
    <message>
        <source>the signal holds %1 to %2</source>
        <translation>该信号的取值范围为 %1 至 %2</translation>
    </message>
    <message>
        <source>the signal holds %1 to %2 (raw %3 to %4)</source>
        <translation>该信号的取值范围为 %1 至 %2（原始值 %3 至 %4）</translation>
    </message>
    <message>
        <source>a signal longer than 64 bits is not set from a number</source>
        <translation>长于 64 位的信号不能用数字设置</translation>
    </message>
    <message>
        <source>the signal has no valid length</source>
        <translation>该信号没有有效长度</translation>
    </message>
    <message>
        <source>the signal needs %1 bytes; the frame has %2</source>
        <translation>该信号需要 %1 字节，帧只有 %2 字节</translation>
    </message>
    <message>
        <source>%1 does not fit: %2</source>
        <translation>%1 超出范围：%2</translation>
    </message>
    <message>
        <source>%1 does not fit: the signal&apos;s factor is 0, so its value is always %2</source>
        <translation>%1 超出范围：该信号的因子为 0，其值始终为 %2</translation>
    </message>
    <message>
        <source>%1 is not a value an integer signal holds</source>
        <translation>%1 不是整数信号可取的值</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither a number nor one of the signal&apos;s value descriptions</source>
        <translation>“%1”既不是数字，也不是该信号的值描述</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (raw %2)</source>
        <translation>“%1”（原始值 %2）</translation>
    </message>
    <message>
        <source>raw %1</source>
        <translation>原始值 %1</translation>
    </message>
    <message>
        <source>raw %1 is more than the 32 bits of a float</source>
        <translation>原始值 %1 超出了 float 的 32 位</translation>
    </message>
    <message>
        <source>no time at the start of the line</source>
        <translation>行首缺少时间</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a frame identifier</source>
        <translation>“%1”不是帧标识符</translation>
    </message>
    <message>
        <source>no Rx or Tx after the identifier</source>
        <translation>标识符后缺少 Rx 或 Tx</translation>
    </message>
    <message>
        <source>no &apos;d&apos; (data) or &apos;r&apos; (remote) after the direction</source>
        <translation>方向后缺少 &apos;d&apos;（数据）或 &apos;r&apos;（远程）</translation>
    </message>
    <message>
        <source>no length code of 0 to 15</source>
        <translation>缺少 0 到 15 之间的长度码</translation>
    </message>
    <message>
        <source>fewer data bytes than the length says</source>
        <translation>数据字节数少于长度所示</translation>
    </message>
    <message>
        <source>no channel after CANFD</source>
        <translation>CANFD 后缺少通道号</translation>
    </message>
    <message>
        <source>no Rx or Tx after the channel</source>
        <translation>通道后缺少 Rx 或 Tx</translation>
    </message>
    <message>
        <source>no bit rate switch and error state flags (0 or 1)</source>
        <translation>缺少位速率切换和错误状态标志（0 或 1）</translation>
    </message>
    <message>
        <source>no data length of 0 to 64</source>
        <translation>缺少 0 到 64 之间的数据长度</translation>
    </message>
    <message>
        <source>no object signature &apos;LOBJ&apos;; the rest of this block is skipped</source>
        <translation>缺少对象签名 &apos;LOBJ&apos;，跳过此块的其余部分</translation>
    </message>
    <message>
        <source>object size %1 out of range</source>
        <translation>对象大小 %1 超出范围</translation>
    </message>
    <message>
        <source>a container inside a container</source>
        <translation>容器中嵌套了容器</translation>
    </message>
    <message>
        <source>object header of version %1 and size %2</source>
        <translation>无法读取版本为 %1、大小为 %2 的对象头</translation>
    </message>
    <message>
        <source>CAN object of type %1 too short</source>
        <translation>类型为 %1 的 CAN 对象过短</translation>
    </message>
    <message>
        <source>standard identifier above 0x7FF</source>
        <translation>标准标识符大于 0x7FF</translation>
    </message>
    <message>
        <source>file header cut short</source>
        <translation>文件头不完整</translation>
    </message>
    <message>
        <source>file header size %1 out of range</source>
        <translation>文件头大小 %1 超出范围</translation>
    </message>
    <message>
        <source>zlib cannot start</source>
        <translation>zlib 无法启动</translation>
    </message>
    <message>
        <source>no object signature &apos;LOBJ&apos;; skipped to the next one</source>
        <translation>缺少对象签名 &apos;LOBJ&apos;，已跳到下一个对象</translation>
    </message>
    <message>
        <source>container too short</source>
        <translation>容器过短</translation>
    </message>
    <message>
        <source>container does not inflate to its %1 bytes</source>
        <translation>容器无法解压为 %1 字节</translation>
    </message>
    <message>
        <source>container of compression method %1 or size %2</source>
        <translation>容器的压缩方法 %1 或大小 %2 不受支持</translation>
    </message>
    <message>
        <source>object cut short at the end of the file</source>
        <translation>对象在文件末尾被截断</translation>
    </message>
    <message>
        <source>no &apos;(time)&apos; at the start</source>
        <translation>行首缺少 &apos;(时间)&apos;</translation>
    </message>
    <message>
        <source>no time in &apos;(...)&apos;</source>
        <translation>&apos;(...)&apos; 中缺少时间</translation>
    </message>
    <message>
        <source>no interface after the time</source>
        <translation>时间后缺少接口名</translation>
    </message>
    <message>
        <source>no identifier of 1 to 8 hex digits followed by &apos;#&apos;</source>
        <translation>缺少 1 到 8 位十六进制标识符及其后的 &apos;#&apos;</translation>
    </message>
    <message>
        <source>identifier out of range</source>
        <translation>标识符超出范围</translation>
    </message>
    <message>
        <source>no CAN FD flags after &apos;##&apos;</source>
        <translation>&apos;##&apos; 后缺少 CAN FD 标志</translation>
    </message>
    <message>
        <source>more than 8 data bytes in a classic frame (CAN FD is written &apos;##&apos;)</source>
        <translation>经典帧的数据超过 8 字节（CAN FD 帧应写作 &apos;##&apos;）</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos; after the data</source>
        <translation>数据后有多余的“%1”</translation>
    </message>
    <message>
        <source>not &apos;interface identifier [length] bytes&apos;</source>
        <translation>不是“接口 标识符 [长度] 字节”的格式</translation>
    </message>
    <message>
        <source>no &apos;[length]&apos; of 0 to 64 after the identifier</source>
        <translation>标识符后缺少 0 到 64 之间的 &apos;[长度]&apos;</translation>
    </message>
    <message>
        <source>more data bytes than the length says</source>
        <translation>数据字节数多于长度所示</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a time</source>
        <translation>“%1”不是时间</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a hex identifier</source>
        <translation>“%1”不是十六进制标识符</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length of 0 to 64</source>
        <translation>“%1”不是 0 到 64 之间的长度</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not data bytes</source>
        <translation>“%1”不是数据字节</translation>
    </message>
    <message>
        <source>no time or identifier</source>
        <translation>缺少时间或标识符</translation>
    </message>
    <message>
        <source>not a CAN log of a known format (candump, ASC, BLF, TRC, CSV)</source>
        <translation>不是已知格式的 CAN 日志（candump、ASC、BLF、TRC、CSV）</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>no message number &apos;N)&apos; at the start</source>
        <translation>行首缺少报文序号 &apos;N)&apos;</translation>
    </message>
    <message>
        <source>no time offset in milliseconds</source>
        <translation>缺少以毫秒为单位的时间偏移</translation>
    </message>
    <message>
        <source>no bus number</source>
        <translation>缺少总线号</translation>
    </message>
    <message>
        <source>no type Rx, Tx, Warng or Error</source>
        <translation>缺少类型 Rx、Tx、Warng 或 Error</translation>
    </message>
    <message>
        <source>no identifier of 4 or 8 hex digits</source>
        <translation>缺少 4 位或 8 位十六进制标识符</translation>
    </message>
    <message>
        <source>no length of 0 to 15</source>
        <translation>缺少 0 到 15 之间的长度</translation>
    </message>
    <message>
        <source>unknown message type &apos;%1&apos;</source>
        <translation>未知的报文类型“%1”</translation>
    </message>
    <message>
        <source>no direction Rx or Tx</source>
        <translation>缺少方向 Rx 或 Tx</translation>
    </message>
    <message>
        <source>no length of 0 to 64</source>
        <translation>缺少 0 到 64 之间的长度</translation>
    </message>
    <message>
        <source>no length column</source>
        <translation>缺少长度列</translation>
    </message>
    <message>
        <source>more than 8 bytes in a classic frame</source>
        <translation>经典帧超过 8 字节</translation>
    </message>
    <message>
        <source>no data column</source>
        <translation>缺少数据列</translation>
    </message>
    <message>
        <source>object of %1 bytes cut short at the end of the file</source>
        <translation>%1 字节的对象在文件末尾被截断</translation>
    </message>
    <message>
        <source>container of %1 bytes cut short at the end of the file</source>
        <translation>%1 字节的容器在文件末尾被截断</translation>
    </message>
    <message>
        <source>%1 frames beyond the room of this part of the log</source>
        <translation>%1 帧超出了日志此部分的容量</translation>
    </message>
</context>
<context>
    <name>CEntityTips</name>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>另有 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (extended)</source>
        <translation>%1（扩展帧）</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>节点 %1</translation>
    </message>
    <message numerus="yes">
        <source>Sends %n message(s)</source>
        <translation>
            <numerusform>发送 %n 个报文</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Receives %n message(s)</source>
        <translation>
            <numerusform>接收 %n 个报文</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n signal(s))</source>
        <translation>
            <numerusform>（%n 个信号）</numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message numerus="yes">
        <source>Length: %n byte(s)</source>
        <translation>
            <numerusform>长度：%n 字节</numerusform>
        </translation>
    </message>
    <message>
        <source>Transmitter: %1</source>
        <translation>发送节点：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n signal(s)</source>
        <translation>
            <numerusform>%n 个信号</numerusform>
        </translation>
    </message>
    <message>
        <source>Signal %1</source>
        <translation>信号 %1</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>属于 %1</translation>
    </message>
    <message>
        <source>Start bit: %1</source>
        <translation>起始位：%1</translation>
    </message>
    <message numerus="yes">
        <source>Length: %n bit(s)</source>
        <translation>
            <numerusform>长度：%n 位</numerusform>
        </translation>
    </message>
    <message>
        <source>Byte order: little-endian (Intel)</source>
        <translation>字节序：小端 (Intel)</translation>
    </message>
    <message>
        <source>Byte order: big-endian (Motorola)</source>
        <translation>字节序：大端 (Motorola)</translation>
    </message>
    <message>
        <source>Receivers: %1</source>
        <translation>接收节点：%1</translation>
    </message>
</context>
<context>
    <name>CExportDialog</name>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>Write to:</source>
        <translation>写入到：</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>浏览…</translation>
    </message>
    <message>
        <source>CSV files, one per table, in a folder</source>
        <translation>CSV 文件，每个表一个，存入文件夹</translation>
    </message>
    <message>
        <source>Excel workbook (XLSX), a sheet per table</source>
        <translation>Excel 工作簿 (XLSX)，每个表一个工作表</translation>
    </message>
    <message>
        <source>Markdown report</source>
        <translation>Markdown 报告</translation>
    </message>
    <message>
        <source>HTML report, one self-contained file</source>
        <translation>HTML 报告，单个独立文件</translation>
    </message>
    <message>
        <source>Folder for the CSV files</source>
        <translation>CSV 文件的文件夹</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>HTML (*.html)</source>
        <translation>HTML (*.html)</translation>
    </message>
    <message>
        <source>Exporting %1…</source>
        <translation>正在导出 %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>The folder %1 already holds %2. Replace them?</source>
        <translation>文件夹 %1 中已有 %2。要替换它们吗？</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 已存在。要替换它吗？</translation>
    </message>
</context>
<context>
    <name>CFrameSigModel</name>
    <message>
        <source>not present</source>
        <translation>不存在</translation>
    </message>
    <message>
        <source>The signal needs %1 bytes; the frame has %2</source>
        <translation>该信号需要 %1 字节，帧只有 %2 字节</translation>
    </message>
    <message>
        <source>Outside the signal&apos;s range %1 to %2</source>
        <translation>超出信号范围 %1 至 %2</translation>
    </message>
</context>
<context>
    <name>CMSGSIGStatic</name>
    <message>
        <source>1 signal lies beyond the declared length of %1 bytes</source>
        <translation>1 个信号超出了声明的 %1 字节长度</translation>
    </message>
    <message>
        <source>%1 signals lie beyond the declared length of %2 bytes</source>
        <translation>%1 个信号超出了声明的 %2 字节长度</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Beyond the declared length of %1 bytes</source>
        <translation>超出声明的 %1 字节长度</translation>
    </message>
    <message>
        <source>%1: big-endian; the file&apos;s start bit %2 is its most significant bit, its least significant is bit %3</source>
        <translation>%1：大端；文件中的起始位 %2 是其最高有效位，最低有效位是第 %3 位</translation>
    </message>
</context>
<context>
    <name>CMSGTab</name>
    <message>
        <source>MSG List</source>
        <translation>报文列表</translation>
    </message>
    <message>
        <source>MSG Layout</source>
        <translation>报文布局</translation>
    </message>
    <message>
        <source>MSG &amp; SIG Attribute</source>
        <translation>报文与信号属性</translation>
    </message>
    <message>
        <source>Comments and Value Des</source>
        <translation>注释与值描述</translation>
    </message>
    <message>
        <source>&amp;Frame</source>
        <translation>帧(&amp;F)</translation>
    </message>
    <message>
        <source>Bytes (01 02 A0) or a frame line (123#0102A0, 18FEF100: 01 02)</source>
        <translation>字节（01 02 A0）或帧行（123#0102A0、18FEF100: 01 02）</translation>
    </message>
    <message>
        <source>The frame&apos;s payload in hex. A line with an identifier (candump&apos;s 123#11223344, &quot;ID: bytes&quot;) shows the message of that identifier.</source>
        <translation>帧的十六进制数据。带标识符的行（candump 的 123#11223344，或“ID: 字节”）会显示该标识符对应的报文。</translation>
    </message>
    <message>
        <source>Rounded to the nearest value the signal holds</source>
        <translation>已取整为该信号可表示的最接近值</translation>
    </message>
    <message>
        <source>CAN extended (29-bit)</source>
        <translation>CAN 扩展帧（29 位）</translation>
    </message>
    <message>
        <source>CAN FD standard (11-bit)</source>
        <translation>CAN FD 标准帧（11 位）</translation>
    </message>
    <message>
        <source>CAN FD extended (29-bit)</source>
        <translation>CAN FD 扩展帧（29 位）</translation>
    </message>
    <message>
        <source>J1939 parameter group</source>
        <translation>J1939 参数组</translation>
    </message>
    <message>
        <source>CAN standard (11-bit)</source>
        <translation>CAN 标准帧（11 位）</translation>
    </message>
    <message>
        <source>%1, ID %2 on the bus</source>
        <translation>%1，总线上的 ID 为 %2</translation>
    </message>
    <message>
        <source> (written %1)</source>
        <translation>（文件中写作 %1）</translation>
    </message>
    <message>
        <source>cycle time %1 ms</source>
        <translation>周期 %1 ms</translation>
    </message>
    <message>
        <source>send type %1</source>
        <translation>发送类型 %1</translation>
    </message>
    <message>
        <source>no transmitter</source>
        <translation>无发送节点</translation>
    </message>
    <message>
        <source>sent by %1</source>
        <translation>由 %1 发送</translation>
    </message>
    <message>
        <source>J1939: priority %1, PGN %2 (%3), source address %4 (%5)</source>
        <translation>J1939：优先级 %1，PGN %2（%3），源地址 %4（%5）</translation>
    </message>
    <message>
        <source>, destination %1 (%2)</source>
        <translation>，目标地址 %1（%2）</translation>
    </message>
    <message>
        <source>CAN FD (by its length)</source>
        <translation>CAN FD（按其长度）</translation>
    </message>
    <message>
        <source>Name in file: %1</source>
        <translation>文件中的名称：%1</translation>
    </message>
</context>
<context>
    <name>CMySingleDocTemplate</name>
    <message>
        <source>Platform Configer File(*.xml)</source>
        <translation>平台配置文件(*.xml)</translation>
    </message>
    <message>
        <source>Autosar config File(*.arxml)</source>
        <translation>AUTOSAR 配置文件(*.arxml)</translation>
    </message>
</context>
<context>
    <name>CPlatformSelTreeView</name>
    <message>
        <source>HW Platform Select Area</source>
        <translation>硬件平台选择区</translation>
    </message>
</context>
<context>
    <name>CPrjTAB</name>
    <message>
        <source>Project Attributes:</source>
        <translation>工程属性：</translation>
    </message>
    <message>
        <source>Project Comments:</source>
        <translation>工程注释：</translation>
    </message>
    <message>
        <source>Node Comments:</source>
        <translation>节点注释：</translation>
    </message>
    <message>
        <source>Node Attributes: %1</source>
        <translation>节点属性：%1</translation>
    </message>
    <message>
        <source>Project attributes</source>
        <translation>工程属性</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>unrestricted</source>
        <translation>不限</translation>
    </message>
    <message>
        <source>read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>write</source>
        <translation>写</translation>
    </message>
    <message>
        <source>read and write</source>
        <translation>读写</translation>
    </message>
    <message>
        <source>Value tables</source>
        <translation>值表</translation>
    </message>
    <message>
        <source>Signal groups</source>
        <translation>信号组</translation>
    </message>
    <message>
        <source>Environment variables</source>
        <translation>环境变量</translation>
    </message>
    <message>
        <source>Relation attributes</source>
        <translation>关系属性</translation>
    </message>
    <message>
        <source>float</source>
        <translation>浮点数</translation>
    </message>
    <message>
        <source>string</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Bit timing: %1 bit/s</source>
        <translation>位定时：%1 bit/s</translation>
    </message>
    <message>
        <source>Bit timing: %1</source>
        <translation>位定时：%1</translation>
    </message>
    <message>
        <source>Communication matrix</source>
        <translation>通信矩阵</translation>
    </message>
    <message>
        <source>Communication matrix:</source>
        <translation>通信矩阵：</translation>
    </message>
    <message>
        <source>Search words, as Find takes them</source>
        <translation>搜索词，写法与查找相同</translation>
    </message>
    <message>
        <source>Shows the messages these words find, those with a signal they find, and those that a node they find sends or receives</source>
        <translation>显示这些词找到的报文、含有找到的信号的报文，以及找到的节点发送或接收的报文</translation>
    </message>
</context>
<context>
    <name>CProblemModel</name>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>%1 more not listed</source>
        <translation>另有 %1 条未列出</translation>
    </message>
    <message>
        <source>at byte %1: %2</source>
        <translation>第 %1 字节处：%2</translation>
    </message>
</context>
<context>
    <name>CReportModel</name>
    <message>
        <source>I</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认值</translation>
    </message>
    <message>
        <source>PRJ Setting</source>
        <translation>工程设置</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>NODE</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>MSG</source>
        <translation>报文</translation>
    </message>
    <message>
        <source>SIG</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>StartBit</source>
        <translation>起始位</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>ByteOrder</source>
        <translation>字节序</translation>
    </message>
    <message>
        <source>ValueType</source>
        <translation>值类型</translation>
    </message>
    <message>
        <source>Factor</source>
        <translation>因子</translation>
    </message>
    <message>
        <source>VOffset</source>
        <translation>偏移量</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Receiver</source>
        <translation>接收节点</translation>
    </message>
    <message>
        <source>SigvalType</source>
        <translation>信号值类型</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>条目数</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>报文</translation>
    </message>
    <message>
        <source>Repetitions</source>
        <translation>重复次数</translation>
    </message>
    <message>
        <source>Signals</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Initial</source>
        <translation>初始值</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>访问方式</translation>
    </message>
    <message>
        <source>Access nodes</source>
        <translation>访问节点</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>Value descriptions</source>
        <translation>值描述</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Definition</source>
        <translation>定义</translation>
    </message>
    <message>
        <source>Relation</source>
        <translation>关系</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>Message or signal</source>
        <translation>报文或信号</translation>
    </message>
    <message>
        <source>Multiplexor</source>
        <translation>多路复用器</translation>
    </message>
    <message>
        <source>Selected at</source>
        <translation>复用值</translation>
    </message>
    <message>
        <source>Signal groups</source>
        <translation>信号组</translation>
    </message>
    <message>
        <source>Value table</source>
        <translation>值表</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>原始值</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>物理值</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>标识符</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>次数</translation>
    </message>
    <message>
        <source>Period (ms)</source>
        <translation>周期 (ms)</translation>
    </message>
    <message>
        <source>Min (ms)</source>
        <translation>最小 (ms)</translation>
    </message>
    <message>
        <source>Max (ms)</source>
        <translation>最大 (ms)</translation>
    </message>
    <message>
        <source>Jitter (ms)</source>
        <translation>抖动 (ms)</translation>
    </message>
    <message>
        <source>Lengths</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Last data</source>
        <translation>最后数据</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Cycle time</source>
        <translation>周期时间</translation>
    </message>
    <message>
        <source>LSB</source>
        <translation>最低有效位</translation>
    </message>
    <message>
        <source>MSB</source>
        <translation>最高有效位</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>…… 另有 %1 项</translation>
    </message>
</context>
<context>
    <name>CReportTable</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>CSV file (*.csv);;Excel workbook (*.xlsx)</source>
        <translation>CSV 文件 (*.csv);;Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <source>The list could not be exported:
%1</source>
        <translation>无法导出该列表：
%1</translation>
    </message>
    <message>
        <source>Exporting %1…</source>
        <translation>正在导出 %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The list changed while it was being exported</source>
        <translation>导出期间列表发生了变化</translation>
    </message>
</context>
<context>
    <name>CSIGTab</name>
    <message>
        <source>Sig List</source>
        <translation>信号列表</translation>
    </message>
    <message>
        <source>SIG Attribute</source>
        <translation>信号属性</translation>
    </message>
    <message>
        <source>Comment and Value Des</source>
        <translation>注释与值描述</translation>
    </message>
</context>
<context>
    <name>CSearchPanel</name>
    <message>
        <source>Find: name, 0x1A0, pgn:, sig:, comment:, unit:, value:, attr:, tx:, rx:, /regex/</source>
        <translation>查找：名称、0x1A0、pgn:、sig:、comment:、unit:、value:、attr:、tx:、rx:、/正则/</translation>
    </message>
    <message>
        <source>1 result</source>
        <translation>1 个结果</translation>
    </message>
    <message>
        <source>%L1 results</source>
        <translation>%L1 个结果</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%L1 results so far; counting…</source>
        <translation>已找到 %L1 个结果，仍在统计…</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>正在查找…</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>%L1 results; showing the first %L2</source>
        <translation>%L1 个结果，显示前 %L2 个</translation>
    </message>
    <message>
        <source>Used by %1</source>
        <translation>%1 的引用位置</translation>
    </message>
</context>
<context>
    <name>CSheetsWnd</name>
    <message>
        <source>Sheet</source>
        <translation>工作表</translation>
    </message>
</context>
<context>
    <name>CSigListModel</name>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
</context>
<context>
    <name>CTraceFrameModel</name>
    <message>
        <source>Time (s)</source>
        <translation>时间 (s)</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>标识符</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>报文</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
</context>
<context>
    <name>CTraceMsgModel</name>
    <message>
        <source>(unknown)</source>
        <translation>（未知）</translation>
    </message>
    <message>
        <source>No message of the database has this identifier.</source>
        <translation>数据库中没有此标识符的报文。</translation>
    </message>
</context>
<context>
    <name>CTracePlot</name>
    <message>
        <source>  [n %1</source>
        <translation>  [数量 %1</translation>
    </message>
    <message>
        <source>, min %1, max %2, mean %3</source>
        <translation>，最小 %1，最大 %2，平均 %3</translation>
    </message>
    <message>
        <source>Show all	Home</source>
        <translation>全部显示	Home</translation>
    </message>
    <message>
        <source>One axis for the plot&apos;s signals</source>
        <translation>图中信号共用一个坐标轴</translation>
    </message>
    <message>
        <source>Remove signal</source>
        <translation>移除信号</translation>
    </message>
    <message>
        <source>Remove plot</source>
        <translation>移除图</translation>
    </message>
    <message>
        <source>Save picture...</source>
        <translation>保存图片...</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 图片 (*.png);;SVG 图形 (*.svg)</translation>
    </message>
    <message>
        <source>Save data as CSV...</source>
        <translation>数据另存为 CSV...</translation>
    </message>
    <message>
        <source>Save data</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Drag a signal here, or choose Plot in its context menu.</source>
        <translation>将信号拖到此处，或在其右键菜单中选择“绘图”。</translation>
    </message>
</context>
<context>
    <name>CTraceView</name>
    <message>
        <source>Trace</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Filter messages</source>
        <translation>筛选报文</translation>
    </message>
    <message>
        <source>%1 (%2): %3 frames, %4 messages, %5 s</source>
        <translation>%1 (%2)：%3 帧，%4 个报文，%5 秒</translation>
    </message>
    <message>
        <source>, %1 lines skipped</source>
        <translation>，跳过 %1 行</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>打开日志</translation>
    </message>
    <message>
        <source>CAN logs (*.log *.asc *.trc *.blf *.csv *.txt);;All files (*)</source>
        <translation>CAN 日志 (*.log *.asc *.trc *.blf *.csv *.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reading %1 cancelled</source>
        <translation>已取消读取 %1</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>%1: %2 frames, %3 lines skipped</source>
        <translation>%1：%2 帧，跳过 %3 行</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>绘图</translation>
    </message>
</context>
<context>
    <name>CVelmoraApp</name>
    <message>
        <source>no database is open</source>
        <translation>没有打开的数据库</translation>
    </message>
    <message>
        <source>no node of that name</source>
        <translation>没有该名称的节点</translation>
    </message>
    <message>
        <source>no message of that name or identifier</source>
        <translation>没有该名称或标识符的报文</translation>
    </message>
    <message>
        <source>no signal of that name in the message</source>
        <translation>该报文中没有该名称的信号</translation>
    </message>
    <message>
        <source>no message of that name</source>
        <translation>没有该名称的报文</translation>
    </message>
    <message>
        <source>not one of node:NAME, msg:NAME, msg:0x1A0 or sig:MESSAGE.SIGNAL</source>
        <translation>不是 node:名称、msg:名称、msg:0x1A0 或 sig:报文.信号 之一</translation>
    </message>
    <message>
        <source>功能尚在开发中，请您留意我们的官网</source>
        <translation>功能尚在开发中，请您留意我们的官网</translation>
    </message>
</context>
<context>
    <name>CVelmoraCommandLineInfo</name>
    <message>
        <source>A read-only viewer for CAN network databases in the DBC format.</source>
        <translation>只读的 DBC 格式 CAN 网络数据库查看器。</translation>
    </message>
    <message>
        <source>Open with WHAT selected: node:NAME, msg:NAME, msg:0x1A0 (the identifier as on the bus) or sig:MESSAGE.SIGNAL.</source>
        <translation>打开时选中 WHAT：node:名称、msg:名称、msg:0x1A0（总线上的标识符）或 sig:报文.信号。</translation>
    </message>
    <message>
        <source>Write a picture of the window to OUT.png and exit.</source>
        <translation>将窗口截图写入 OUT.png 后退出。</translation>
    </message>
    <message>
        <source>The window&apos;s size for --screenshot (1600x1000).</source>
        <translation>--screenshot 使用的窗口大小（1600x1000）。</translation>
    </message>
    <message>
        <source>Print the diagram of FILE to OUT.pdf and exit (status 1: FILE cannot be read, 2: it is rejected).</source>
        <translation>将 FILE 的网络图打印到 OUT.pdf 后退出（状态码 1：无法读取 FILE，2：文件被拒绝）。</translation>
    </message>
    <message>
        <source>Print the diagram of FILE and exit.</source>
        <translation>打印 FILE 的网络图后退出。</translation>
    </message>
    <message>
        <source>Print the diagram of FILE on PRINTER and exit.</source>
        <translation>在 PRINTER 上打印 FILE 的网络图后退出。</translation>
    </message>
    <message>
        <source>Show the menus and panes in English (en) or Chinese (zh) this time; View &gt; Language chooses for good.</source>
        <translation>本次以英文（en）或中文（zh）显示菜单和窗格；“查看 &gt; 语言”可长期设置。</translation>
    </message>
    <message>
        <source>The DBC file to open.</source>
        <translation>要打开的 DBC 文件。</translation>
    </message>
    <message>
        <source>The printer, with -pt.</source>
        <translation>打印机，与 -pt 一起使用。</translation>
    </message>
    <message>
        <source>too many files: %1</source>
        <translation>文件过多：%1</translation>
    </message>
    <message>
        <source>printing needs a file</source>
        <translation>打印需要指定文件</translation>
    </message>
    <message>
        <source>-pt needs a printer after the file</source>
        <translation>-pt 需要在文件后指定打印机</translation>
    </message>
    <message>
        <source>--print-pdf needs a file name</source>
        <translation>--print-pdf 需要一个文件名</translation>
    </message>
    <message>
        <source>--print-pdf needs a DBC file</source>
        <translation>--print-pdf 需要一个 DBC 文件</translation>
    </message>
    <message>
        <source>--size takes WxH, such as 1600x1000</source>
        <translation>--size 的格式为 宽x高，例如 1600x1000</translation>
    </message>
    <message>
        <source>--lang takes en or zh, not %1</source>
        <translation>--lang 只接受 en 或 zh，而不是 %1</translation>
    </message>
    <message>
        <source>Compare FILE (the old side) with OTHER.dbc in a Compare sheet.</source>
        <translation>在“比较”页中将 FILE（旧版本）与 OTHER.dbc 比较。</translation>
    </message>
    <message>
        <source>--compare needs FILE</source>
        <translation>--compare 需要指定 FILE</translation>
    </message>
    <message>
        <source>Read LOG, a recorded CAN log, against FILE in a Trace sheet.</source>
        <translation>在“记录”页中按 FILE 读取 CAN 日志 LOG。</translation>
    </message>
    <message>
        <source>Plot these signals of the log over its whole length: sig:MESSAGE.SIGNAL[,sig:MESSAGE.SIGNAL...].</source>
        <translation>绘制日志全程中的这些信号：sig:MESSAGE.SIGNAL[,sig:MESSAGE.SIGNAL...]。</translation>
    </message>
    <message>
        <source>--log needs FILE</source>
        <translation>--log 需要 FILE</translation>
    </message>
    <message>
        <source>--plot needs --log</source>
        <translation>--plot 需要 --log</translation>
    </message>
    <message>
        <source>Show the detail page prj, msg, sig or problems, or matrix: the project page&apos;s communication matrix.</source>
        <translation>显示详细页 prj、msg、sig 或 problems，或 matrix：工程页的通信矩阵。</translation>
    </message>
    <message>
        <source>--tab takes prj, msg, sig, problems or matrix, not %1</source>
        <translation>--tab 只接受 prj、msg、sig、problems 或 matrix，而不是 %1</translation>
    </message>
    <message>
        <source>What --print-pdf, -p and -pt print: overview (the whole diagram on one page), tiles (the diagram over as many pages as its labels need to be read) or all (both, the default; the tiles only where the overview is too small to read).</source>
        <translation>--print-pdf、-p 和 -pt 打印的内容：overview（整个网络图在一页上）、tiles（网络图分布在其标签可读所需的多页上）或 all（两者，默认；仅当总览太小无法阅读时才打印分页）。</translation>
    </message>
    <message>
        <source>--pages takes overview, tiles or all, not %1</source>
        <translation>--pages 的取值为 overview、tiles 或 all，而不是 %1</translation>
    </message>
</context>
<context>
    <name>CVelmoraDoc</name>
    <message>
        <source>%1, line %2</source>
        <translation>%1，第 %2 行</translation>
    </message>
    <message>
        <source>the file was refused</source>
        <translation>文件被拒绝</translation>
    </message>
    <message>
        <source>Could not reload %1, still showing what was read before: %2</source>
        <translation>无法重新加载 %1，仍显示之前读取的内容：%2</translation>
    </message>
    <message>
        <source>Reloaded %1</source>
        <translation>已重新加载 %1</translation>
    </message>
    <message>
        <source>binary file</source>
        <translation>二进制文件</translation>
    </message>
    <message>
        <source>no DBC statement found</source>
        <translation>未找到 DBC 语句</translation>
    </message>
    <message>
        <source>%1: not a DBC file: %2</source>
        <translation>%1：不是 DBC 文件：%2</translation>
    </message>
    <message>
        <source>1 error</source>
        <translation>1 个错误</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 个错误</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 个警告</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 个警告</translation>
    </message>
    <message>
        <source>1 note</source>
        <translation>1 条提示</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 条提示</translation>
    </message>
    <message>
        <source>no problems</source>
        <translation>无问题</translation>
    </message>
    <message>
        <source>%1: %2, %3, %4, %5</source>
        <translation>%1：%2，%3，%4，%5</translation>
    </message>
    <message>
        <source>1 node</source>
        <translation>1 个节点</translation>
    </message>
    <message>
        <source>%1 nodes</source>
        <translation>%1 个节点</translation>
    </message>
    <message>
        <source>1 message</source>
        <translation>1 个报文</translation>
    </message>
    <message>
        <source>%1 messages</source>
        <translation>%1 个报文</translation>
    </message>
    <message>
        <source>1 signal</source>
        <translation>1 个信号</translation>
    </message>
    <message>
        <source>%1 signals</source>
        <translation>%1 个信号</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the kinds of problems</comment>
        <translation>，</translation>
    </message>
    <message>
        <source>out of memory while reading %1</source>
        <translation>读取 %1 时内存不足</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>空文件</translation>
    </message>
</context>
<context>
    <name>CVelmoraView</name>
    <message>
        <source>Click to zoom in on point or drag a zoom box.</source>
        <translation>单击以该点为中心放大，或拖出矩形框放大。</translation>
    </message>
    <message>
        <source>Click to zoom out on point.</source>
        <translation>单击以该点为中心缩小。</translation>
    </message>
</context>
<context>
    <name>CView</name>
    <message>
        <source>无法开始打印。</source>
        <translation>无法开始打印。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Printing page %1 of %2...</source>
        <translation>正在打印第 %1 页，共 %2 页…</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>所有文件(*.*)</source>
        <translation>所有文件(*.*)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CZoomView</name>
    <message>
        <source>page %1/%2 of %3 × %4</source>
        <translation>第 %1/%2 页，共 %3 × %4</translation>
    </message>
</context>
<context>
    <name>MuxText</name>
    <message>
        <source>%1 in %2</source>
        <translation>%1 ∈ {%2}</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>打开DBC(&amp;O)...	Ctrl+O</source>
        <translation>打开DBC(&amp;O)...	Ctrl+O</translation>
    </message>
    <message>
        <source>打开XML</source>
        <translation>打开XML</translation>
    </message>
    <message>
        <source>打开ARXML</source>
        <translation>打开ARXML</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>打印(&amp;P)...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>打印预览(&amp;V)</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>打印设置(&amp;R)...</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>最近文件</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>撤消(&amp;U)	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>剪切(&amp;T)	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>复制(&amp;C)	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>粘贴(&amp;P)	Ctrl+V</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>工具栏(&amp;T)</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>状态栏(&amp;S)</translation>
    </message>
    <message>
        <source>重新加载(&amp;R)	F5</source>
        <translation>重新加载(&amp;R)	F5</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>关于 Velmora(&amp;A)...</source>
        <translation>关于 Velmora(&amp;A)...</translation>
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
Velmora 文件 (*.dbc)
.dbc
Velmora.Document
Velmora Document</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>建立新文档
新建</translation>
    </message>
    <message>
        <source>打开DBC文档
打开</source>
        <translation>打开DBC文档
打开</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>关闭活动文档
关闭</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>保存活动文档
保存</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>将活动文档以一个新文件名保存
另存为</translation>
    </message>
    <message>
        <source>改变打印选项
页面设置</source>
        <translation>改变打印选项
页面设置</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>改变打印机及打印选项
打印设置</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>打印活动文档
打印</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>显示整页
打印预览</translation>
    </message>
    <message>
        <source>删除被选对象
删除</source>
        <translation>删除被选对象
删除</translation>
    </message>
    <message>
        <source>全部删除
全部删除</source>
        <translation>全部删除
全部删除</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>复制被选对象并将其置于剪贴板上
复制</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>剪切被选对象并将其置于剪贴板上
剪切</translation>
    </message>
    <message>
        <source>查找指定的正文
查找</source>
        <translation>查找指定的正文
查找</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>插入剪贴板内容
粘贴</translation>
    </message>
    <message>
        <source>重复上一步操作
重复</source>
        <translation>重复上一步操作
重复</translation>
    </message>
    <message>
        <source>用不同的正文替换指定的正文
替换</source>
        <translation>用不同的正文替换指定的正文
替换</translation>
    </message>
    <message>
        <source>选择整个文档
选择全部</source>
        <translation>选择整个文档
选择全部</translation>
    </message>
    <message>
        <source>撤消最后一步操作
撤消</source>
        <translation>撤消最后一步操作
撤消</translation>
    </message>
    <message>
        <source>重新执行先前已撤消的操作
重新执行</source>
        <translation>重新执行先前已撤消的操作
重新执行</translation>
    </message>
    <message>
        <source>将活动的窗口分隔成窗格
分隔</source>
        <translation>将活动的窗口分隔成窗格
分隔</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>显示程序信息，版本号和版权
关于</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>退出应用程序；提示保存文档
退出</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>切换到下一个窗格
下一窗格</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>切换回前一个窗格
前一窗格</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>扩展名</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>滚动</translation>
    </message>
    <message>
        <source>改写</source>
        <translation>改写</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>显示或隐藏工具栏
显隐工具栏</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>显示或隐藏状态栏
显隐状态栏</translation>
    </message>
    <message>
        <source>从磁盘重新读取打开的文件
重新加载</source>
        <translation>从磁盘重新读取打开的文件
重新加载</translation>
    </message>
    <message>
        <source>以中文显示菜单、提示和窗格
中文</source>
        <translation>以中文显示菜单、提示和窗格
中文</translation>
    </message>
    <message>
        <source>以英文显示菜单、提示和窗格
English</source>
        <translation>以英文显示菜单、提示和窗格
English</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>打开该文档</translation>
    </message>
    <message>
        <source>Compare with...</source>
        <translation>与其他文件比较...</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>查找(&amp;F)...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>查找下一个(&amp;N)	F3</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious	Shift+F3</source>
        <translation>查找上一个(&amp;V)	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Back	Alt+Left</source>
        <translation>后退(&amp;B)	Alt+Left</translation>
    </message>
    <message>
        <source>F&amp;orward	Alt+Right</source>
        <translation>前进(&amp;O)	Alt+Right</translation>
    </message>
    <message>
        <source>Compare the open database with another DBC file
Compare</source>
        <translation>将打开的数据库与另一个 DBC 文件比较
比较</translation>
    </message>
    <message>
        <source>Select the next search result
Find Next</source>
        <translation>选中下一个查找结果
查找下一个</translation>
    </message>
    <message>
        <source>Select the previous search result
Find Previous</source>
        <translation>选中上一个查找结果
查找上一个</translation>
    </message>
    <message>
        <source>Go back to the previous selection
Back</source>
        <translation>返回上一个选中的对象
后退</translation>
    </message>
    <message>
        <source>Go forward to the next selection
Forward</source>
        <translation>前进到下一个选中的对象
前进</translation>
    </message>
    <message>
        <source>Open &amp;Log...	Ctrl+L</source>
        <translation>打开日志(&amp;L)...	Ctrl+L</translation>
    </message>
    <message>
        <source>Read a recorded CAN log against the open database in a Trace sheet
Open Log</source>
        <translation>按打开的数据库在“记录”页中读取 CAN 日志
打开日志</translation>
    </message>
    <message>
        <source>&amp;Details only	Ctrl+D</source>
        <translation>仅显示详细信息(&amp;D)	Ctrl+D</translation>
    </message>
    <message>
        <source>Give the right column to the detail pages alone, or share it again
Details only</source>
        <translation>右栏仅显示详细信息页，或恢复与上方窗格共用
仅显示详细信息</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
    <message>
        <source>Write the open database as CSV files, an Excel workbook or a Markdown or HTML report
Export</source>
        <translation>将打开的数据库写为 CSV 文件、Excel 工作簿或 Markdown/HTML 报告
导出</translation>
    </message>
</context>
</TS>
