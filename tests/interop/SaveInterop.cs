using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

// .NET's own binary serializer on the other side of the game's save file:
// writes saves for the game to read, reads the game's saves, and times its
// own round trip of a save for the benchmark comparison.
public static class SaveInterop
{
    const string Usage =
        "usage: SaveInterop.exe dump FILE\n" +
        "       SaveInterop.exe write SCENARIO FILE   (scenarios: {0})\n" +
        "       SaveInterop.exe json JSON_FILE FILE\n" +
        "       SaveInterop.exe rewrite FILE OUT_FILE\n" +
        "       SaveInterop.exe roundtrip FILE N\n";

    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "dump")
                return Dump(args[1]);
            if (args.Length == 3 && args[0] == "write")
                return Write(Scenarios.Make(args[1]), args[2]);
            if (args.Length == 3 && args[0] == "json")
                return Write(SaveJson.Read(File.ReadAllText(args[1], Encoding.UTF8)), args[2]);
            if (args.Length == 3 && args[0] == "rewrite")
                return Write(Load(args[1]), args[2]);
            if (args.Length == 3 && args[0] == "roundtrip")
                return RoundTrip(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("SaveInterop: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.Write(string.Format(Usage, string.Join(", ", Scenarios.Names)));
        return 2;
    }

    static BinaryFormatter Formatter()
    {
        return new BinaryFormatter { Binder = new SaveBinder() };
    }

    static SavesValuesData Parse(BinaryFormatter formatter, Stream stream)
    {
        var data = formatter.Deserialize(stream) as SavesValuesData;
        if (data == null)
            throw new InvalidDataException("the root object is not a SavesValuesData");
        return data;
    }

    static SavesValuesData Load(string path)
    {
        using (var file = File.OpenRead(path))
            return Parse(Formatter(), file);
    }

    static int Dump(string path)
    {
        // The bytes go out as UTF-8 whatever the locale says, with a bare \n.
        var bytes = new UTF8Encoding(false).GetBytes(SaveJson.Write(Load(path)) + "\n");
        using (var stdout = Console.OpenStandardOutput())
            stdout.Write(bytes, 0, bytes.Length);
        return 0;
    }

    static int Write(SavesValuesData data, string path)
    {
        using (var file = File.Create(path))
            Formatter().Serialize(file, data);
        return 0;
    }

    // Mean microseconds per parse, per serialise and per parse + serialise,
    // all in memory so that only the serializer is timed. A short warm-up runs
    // first so that JIT compilation is not counted.
    static int RoundTrip(string path, int iterations)
    {
        if (iterations <= 0)
            throw new ArgumentException("N must be positive");
        var bytes = File.ReadAllBytes(path);
        var formatter = Formatter();
        var output = new MemoryStream(bytes.Length * 2);
        var record = Parse(formatter, new MemoryStream(bytes, false));

        int warmUp = Math.Min(iterations, 100);
        for (int i = 0; i < warmUp; i++)
        {
            output.SetLength(0);
            formatter.Serialize(output, Parse(formatter, new MemoryStream(bytes, false)));
        }

        var clock = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++)
            Parse(formatter, new MemoryStream(bytes, false));
        double parse = clock.Elapsed.TotalMilliseconds * 1000.0 / iterations;

        clock.Restart();
        for (int i = 0; i < iterations; i++)
        {
            output.SetLength(0);
            formatter.Serialize(output, record);
        }
        double serialise = clock.Elapsed.TotalMilliseconds * 1000.0 / iterations;

        clock.Restart();
        for (int i = 0; i < iterations; i++)
        {
            output.SetLength(0);
            formatter.Serialize(output, Parse(formatter, new MemoryStream(bytes, false)));
        }
        double roundTrip = clock.Elapsed.TotalMilliseconds * 1000.0 / iterations;

        var line = string.Format(CultureInfo.InvariantCulture,
            "\"iterations\":{0},\"bytes\":{1},\"parse_us\":{2:F3},\"serialise_us\":{3:F3},\"roundtrip_us\":{4:F3}",
            iterations, bytes.Length, parse, serialise, roundTrip);
        Console.Out.Write("{" + line + "}\n");
        return 0;
    }
}
