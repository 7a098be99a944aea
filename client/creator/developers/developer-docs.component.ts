import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { API_BASE_URL } from '../../core/api/api-base-url';

/** The developer API's reference, written for the community's own engineers. */
@Component({
  selector: 'app-developer-docs',
  template: `
    <div class="docs">
      <details open>
        <summary>Overview</summary>
        <p>The Nestwick Developer API lets you connect external systems to your community. Use it to post messages from bots, sync member data with your CRM, auto-publish content, and more.</p>
        <dl class="facts">
          <dt>Base URL</dt><dd><code class="base-url">{{ baseUrl }}</code></dd>
          <dt>Protocol</dt><dd>HTTPS (required)</dd>
          <dt>Format</dt><dd>JSON (application/json)</dd>
          <dt>Rate Limit</dt><dd>100 requests/minute per key</dd>
        </dl>
      </details>
      <details>
        <summary>Authentication</summary>
        <p>Send your API key in the <code>X-Api-Key</code> header of every request.</p>
        <pre class="block">curl {{ baseUrl }}/chat/rooms \\
  -H "X-Api-Key: nwk_your_key_here"</pre>
        <p class="warning"><strong>Keep your API keys secure.</strong> Never expose them in client-side code, public repositories, or browser requests. API keys should only be used in server-to-server communication. </p>
        <ul>
          <li><code>401</code> — Invalid or missing API key</li>
          <li><code>403</code> — Insufficient scope</li>
          <li><code>429</code> — Rate limit exceeded</li>
        </ul>
      </details>
      <details>
        <summary>Chat Messages</summary>
        <table class="endpoints">
          <tr><td><code>GET /chat/rooms</code></td><td><code>chat:read</code></td><td>Rooms with <code>id</code>, <code>name</code>, <code>description</code>, <code>memberCount</code>.</td></tr>
          <tr><td><code>POST /chat/rooms/{{ '{' }}roomId{{ '}' }}/messages</code></td><td><code>chat:write</code></td><td>Body <code>content</code> (required, plain text or HTML), <code>format</code> ("text", "html" or "card") and <code>card</code> (a title and label/value fields). Messages appear live for members with a bot badge. Answers 201.</td></tr>
          <tr><td><code>GET /chat/rooms/{{ '{' }}roomId{{ '}' }}/messages</code></td><td><code>chat:read</code></td><td>Query <code>limit</code> (1–100, default 50) and <code>before</code> (ISO 8601 time).</td></tr>
          <tr><td><code>DELETE /chat/rooms/{{ '{' }}roomId{{ '}' }}/messages/{{ '{' }}messageId{{ '}' }}</code></td><td><code>chat:write</code></td><td>Only messages posted by the same key.</td></tr>
        </table>
      </details>
      <details>
        <summary>Members</summary>
        <table class="endpoints">
          <tr><td><code>GET /members</code></td><td><code>members:read</code></td><td>Query <code>page</code> (default 1), <code>pageSize</code> (1–100, default 25) and <code>search</code>.</td></tr>
          <tr><td><code>GET /members/{{ '{' }}memberId{{ '}' }}</code></td><td><code>members:read</code></td><td>One member.</td></tr>
          <tr><td><code>POST /members/invite</code></td><td><code>members:write</code></td><td>Body with the invitee's e-mail, name and a message.</td></tr>
        </table>
      </details>
      <details>
        <summary>Posts</summary>
        <table class="endpoints">
          <tr><td><code>GET /posts</code></td><td><code>posts:read</code></td><td>Published posts.</td></tr>
          <tr><td><code>POST /posts</code>, <code>PUT /posts/{{ '{' }}postId{{ '}' }}</code></td><td><code>posts:write</code></td><td>Create and update posts.</td></tr>
        </table>
      </details>
      <details>
        <summary>Events</summary>
        <table class="endpoints">
          <tr><td><code>GET /events</code></td><td><code>events:read</code></td><td>The community's events.</td></tr>
          <tr><td><code>POST /events</code></td><td><code>events:write</code></td><td>Create an event.</td></tr>
        </table>
      </details>
      <details>
        <summary>Stock Picks</summary>
        <table class="endpoints">
          <tr><td><code>GET /stock-picks/lists</code></td><td><code>stock-picks:read</code></td><td>Your pick lists.</td></tr>
          <tr><td><code>GET /stock-picks/lists/{{ '{' }}listId{{ '}' }}/picks</code></td><td><code>stock-picks:read</code></td><td>Picks, paged with <code>page</code> and <code>pageSize</code>.</td></tr>
          <tr><td><code>POST /stock-picks/lists/{{ '{' }}listId{{ '}' }}/picks</code></td><td><code>stock-picks:write</code></td><td>Record a pick; alerts go out as for picks made in the app.</td></tr>
        </table>
      </details>
      <details>
        <summary>Courses</summary>
        <table class="endpoints">
          <tr><td><code>GET /courses</code></td><td><code>courses:read</code></td><td>The community's courses.</td></tr>
          <tr><td><code>GET /courses/{{ '{' }}courseId{{ '}' }}/progress/{{ '{' }}memberId{{ '}' }}</code></td><td><code>courses:read</code></td><td>A member's progress.</td></tr>
          <tr><td><code>POST /courses/{{ '{' }}courseId{{ '}' }}/lessons/{{ '{' }}lessonId{{ '}' }}/complete</code></td><td><code>courses:write</code></td><td>Mark a lesson complete.</td></tr>
        </table>
      </details>
      <details>
        <summary>Code Examples</summary>
        <h3>Trading alert (Node.js)</h3>
        <pre class="block">await fetch('{{ baseUrl }}/chat/rooms/ROOM_ID/messages', {{ '{' }}
  method: 'POST',
  headers: {{ '{' }} 'X-Api-Key': process.env.NESTWICK_API_KEY, 'Content-Type': 'application/json' {{ '}' }},
  body: JSON.stringify({{ '{' }}
    content: 'New position opened',
    format: 'card',
    card: {{ '{' }} title: 'AAPL Long', fields: [{{ '{' }} label: 'Entry', value: '187.50' {{ '}' }}] {{ '}' }},
  {{ '}' }}),
{{ '}' }});</pre>
        <h3>Member sync (Python)</h3>
        <pre class="block">import os, requests
page = 1
while True:
    answer = requests.get('{{ baseUrl }}/members', params={{ '{' }}'page': page, 'pageSize': 100{{ '}' }},
                          headers={{ '{' }}'X-Api-Key': os.environ['NESTWICK_API_KEY']{{ '}' }}).json()
    crm.upsert(answer['members'])
    if page * 100 >= answer['totalCount']: break
    page += 1</pre>
        <h3>Create an event (curl)</h3>
        <pre class="block">curl -X POST {{ baseUrl }}/events \\
  -H "X-Api-Key: $NESTWICK_API_KEY" -H "Content-Type: application/json" \\
  -d '{{ '{' }}"title": "Weekly market review", "startTime": "2027-02-01T17:00:00Z"{{ '}' }}'</pre>
      </details>
      <details>
        <summary>Rate Limits &amp; Best Practices</summary>
        <ul>
          <li>100 requests per minute per key</li>
          <li>30 requests per minute per key for writes</li>
          <li>10 requests per second burst</li>
          <li>The remaining allowance is in the <code>X-RateLimit-Remaining</code> response header.</li>
        </ul>
        <ul>
          <li>Give each key the minimum scopes it needs.</li>
          <li>Rotate keys regularly.</li>
          <li>Back off exponentially when you receive 429.</li>
          <li>Send an <code>X-Idempotency-Key</code> header on writes.</li>
          <li>Keep keys on your servers, never in apps or web pages.</li>
          <li>Watch each key's activity log.</li>
        </ul>
      </details>
    </div>
  `,
  styleUrls: ['./developers.css'],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DeveloperDocsComponent {
  /** The API host (the origin of the platform API) with the developer API's path. */
  protected readonly baseUrl = `${new URL(inject(API_BASE_URL)).origin}/dev/v1`;
}
