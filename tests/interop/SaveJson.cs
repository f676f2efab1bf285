using System;
using System.Collections.Generic;
using System.Globalization;
using System.Json;
using System.Text;

// The save record as the JSON that `lumorra-save dump` prints: one compact
// object, members in file order, lists as their counted elements, null lists
// as [] and null strings as "". The text must match the C++ tool byte for
// byte, so it is written here by hand with nlohmann's escaping rules rather
// than by a JSON library with rules of its own.
public static class SaveJson
{
    static readonly string[] Keys = {
        "progress_ended_levels", "indexTakeHintSmall", "indexSolvedWords",
        "indexTakeHint", "iTHS", "falseName", "languageCount", "sizeTiles",
        "sound", "rate", "coins",
    };

    public static string Write(SavesValuesData data)
    {
        var sb = new StringBuilder();
        sb.Append('{');
        Key(sb, Keys[0]);
        IntArray(sb, data.progress_ended_levels);
        sb.Append(','); Key(sb, Keys[1]); IntLists(sb, data.indexTakeHintSmall);
        sb.Append(','); Key(sb, Keys[2]); IntLists(sb, data.indexSolvedWords);
        sb.Append(','); Key(sb, Keys[3]); IntLists(sb, data.indexTakeHint);
        sb.Append(','); Key(sb, Keys[4]); IntLists(sb, data.iTHS);
        sb.Append(','); Key(sb, Keys[5]); StringLists(sb, data.falseName);
        sb.Append(','); Key(sb, Keys[6]); Int(sb, data.languageCount);
        sb.Append(','); Key(sb, Keys[7]); Int(sb, data.sizeTiles);
        sb.Append(','); Key(sb, Keys[8]); sb.Append(data.sound ? "true" : "false");
        sb.Append(','); Key(sb, Keys[9]); sb.Append(data.rate ? "true" : "false");
        sb.Append(','); Key(sb, Keys[10]); Int(sb, data.coins);
        sb.Append('}');
        return sb.ToString();
    }

    static void Key(StringBuilder sb, string key)
    {
        Str(sb, key);
        sb.Append(':');
    }

    static void Int(StringBuilder sb, int value)
    {
        sb.Append(value.ToString(CultureInfo.InvariantCulture));
    }

    static void IntArray(StringBuilder sb, IList<int> values)
    {
        sb.Append('[');
        if (values != null)
            for (int i = 0; i < values.Count; i++)
            {
                if (i > 0) sb.Append(',');
                Int(sb, values[i]);
            }
        sb.Append(']');
    }

    static void IntLists(StringBuilder sb, List<int>[] lists)
    {
        sb.Append('[');
        if (lists != null)
            for (int i = 0; i < lists.Length; i++)
            {
                if (i > 0) sb.Append(',');
                IntArray(sb, lists[i]);
            }
        sb.Append(']');
    }

    static void StringLists(StringBuilder sb, List<string>[] lists)
    {
        sb.Append('[');
        if (lists != null)
            for (int i = 0; i < lists.Length; i++)
            {
                if (i > 0) sb.Append(',');
                sb.Append('[');
                var list = lists[i];
                if (list != null)
                    for (int j = 0; j < list.Count; j++)
                    {
                        if (j > 0) sb.Append(',');
                        Str(sb, list[j]);
                    }
                sb.Append(']');
            }
        sb.Append(']');
    }

    // nlohmann escapes the quote, the backslash and the control characters
    // below U+0020 (the short forms where JSON has them, else \u00xx in lower
    // case) and passes every other character through.
    static void Str(StringBuilder sb, string s)
    {
        sb.Append('"');
        foreach (char c in s ?? "")
        {
            switch (c)
            {
                case '"': sb.Append("\\\""); break;
                case '\\': sb.Append("\\\\"); break;
                case '\b': sb.Append("\\b"); break;
                case '\f': sb.Append("\\f"); break;
                case '\n': sb.Append("\\n"); break;
                case '\r': sb.Append("\\r"); break;
                case '\t': sb.Append("\\t"); break;
                default:
                    if (c < 0x20)
                        sb.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                    else
                        sb.Append(c);
                    break;
            }
        }
        sb.Append('"');
    }

    // Reads the same JSON shape back, as strictly as `lumorra-save write`
    // does: every key, arrays of exactly seven, nothing else.
    public static SavesValuesData Read(string text)
    {
        var root = JsonValue.Parse(text) as JsonObject;
        if (root == null)
            throw new FormatException("the JSON is not an object");
        foreach (var key in root.Keys)
            if (Array.IndexOf(Keys, key) < 0)
                throw new FormatException("unknown key " + key);
        var data = new SavesValuesData();
        data.progress_ended_levels = ReadInts(Seven(root, Keys[0]), Keys[0]).ToArray();
        data.indexTakeHintSmall = ReadIntLists(root, Keys[1]);
        data.indexSolvedWords = ReadIntLists(root, Keys[2]);
        data.indexTakeHint = ReadIntLists(root, Keys[3]);
        data.iTHS = ReadIntLists(root, Keys[4]);
        data.falseName = ReadStringLists(root, Keys[5]);
        data.languageCount = ReadInt(Member(root, Keys[6]), Keys[6]);
        data.sizeTiles = ReadInt(Member(root, Keys[7]), Keys[7]);
        data.sound = ReadBool(Member(root, Keys[8]), Keys[8]);
        data.rate = ReadBool(Member(root, Keys[9]), Keys[9]);
        data.coins = ReadInt(Member(root, Keys[10]), Keys[10]);
        return data;
    }

    static JsonValue Member(JsonObject root, string key)
    {
        JsonValue value;
        if (!root.TryGetValue(key, out value))
            throw new FormatException("missing key " + key);
        return value;
    }

    static JsonArray AsArray(JsonValue value, string what)
    {
        var array = value as JsonArray;
        if (array == null)
            throw new FormatException(what + " is not an array");
        return array;
    }

    static JsonArray Seven(JsonObject root, string key)
    {
        var array = AsArray(Member(root, key), key);
        if (array.Count != SavesValuesData.Languages)
            throw new FormatException(key + " does not have 7 elements");
        return array;
    }

    static int ReadInt(JsonValue value, string what)
    {
        if (value == null || value.JsonType != JsonType.Number)
            throw new FormatException(what + " holds a value that is not a number");
        double number = (double)value;
        if (number != Math.Floor(number) || number < int.MinValue || number > int.MaxValue)
            throw new FormatException(what + " holds a number that is not a 32-bit integer");
        return (int)number;
    }

    static bool ReadBool(JsonValue value, string what)
    {
        if (value == null || value.JsonType != JsonType.Boolean)
            throw new FormatException(what + " is not a boolean");
        return (bool)value;
    }

    static List<int> ReadInts(JsonArray array, string what)
    {
        var list = new List<int>();
        foreach (var item in array)
            list.Add(ReadInt(item, what));
        return list;
    }

    static List<int>[] ReadIntLists(JsonObject root, string key)
    {
        var outer = Seven(root, key);
        var lists = new List<int>[SavesValuesData.Languages];
        for (int i = 0; i < lists.Length; i++)
            lists[i] = ReadInts(AsArray(outer[i], key), key);
        return lists;
    }

    static List<string>[] ReadStringLists(JsonObject root, string key)
    {
        var outer = Seven(root, key);
        var lists = new List<string>[SavesValuesData.Languages];
        for (int i = 0; i < lists.Length; i++)
        {
            lists[i] = new List<string>();
            foreach (var item in AsArray(outer[i], key))
            {
                if (item == null || item.JsonType != JsonType.String)
                    throw new FormatException(key + " holds a value that is not a string");
                lists[i].Add((string)item);
            }
        }
        return lists;
    }
}
